<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CustomMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>DestinationForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Search Machine...</source>
        <translation>正在搜索设备...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>MachinePageDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>恢复出厂设置...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Inquire The Machine Data?</source>
        <translation>是否查询设备数据？</translation>
    </message>
    <message>
        <source>Inquire Machine Data.</source>
        <translation>正在查询设备数据。</translation>
    </message>
    <message>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查询设备数据超时。</translation>
    </message>
    <message>
        <source>Address conflict: a device at %1 announced itself as %2, which still answers at %3. The console keeps %2 at %3.</source>
        <translation>地址冲突：%1 处的设备自称是 %2，而 %2 仍在 %3 应答。控制台继续在 %3 使用 %2。</translation>
    </message>
</context>
<context>
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
