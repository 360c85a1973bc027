<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CustomMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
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
        <translation>窗體</translation>
    </message>
    <message>
        <source>Search Machine...</source>
        <translation>正在搜尋設備...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>設備列表</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation>添加設備</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
</context>
<context>
    <name>MachinePageDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>恢復出廠設置...</translation>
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
        <translation>是否查詢設備數據？</translation>
    </message>
    <message>
        <source>Inquire Machine Data.</source>
        <translation>正在查詢設備數據。</translation>
    </message>
    <message>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查詢設備數據超時。</translation>
    </message>
    <message>
        <source>Address conflict: a device at %1 announced itself as %2, which still answers at %3. The console keeps %2 at %3.</source>
        <translation>位址衝突：%1 處的裝置自稱是 %2，而 %2 仍在 %3 應答。控制台繼續在 %3 使用 %2。</translation>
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
