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
    <name>MachineCell</name>
    <message>
        <source>Conflict</source>
        <translation>冲突</translation>
    </message>
    <message>
        <source>Two hosts answer for %1, at %2 and at %3. The console sends it nothing until one address alone answers.</source>
        <translation>两台主机都以 %1 的身份应答，分别在 %2 和 %3。在只有一个地址应答之前，控制台不向它发送任何内容。</translation>
    </message>
    <message>
        <source>Another host, %1, answers at %2 too. The console sends %3 nothing until one host alone answers there.</source>
        <translation>另一台主机 %1 也在 %2 应答。在只有一台主机在该地址应答之前，控制台不向 %3 发送任何内容。</translation>
    </message>
    <message>
        <source>Another host claims this address, %1, without ever answering the console. While the console asks who answers there, it sends %2 nothing.</source>
        <translation>另一台主机声称占用此地址 %1，却从不应答控制台。控制台询问该地址由谁应答期间，不向 %2 发送任何内容。</translation>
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
        <source>Address conflict: two hosts answer for each device below, one at each of its two addresses. The console sends such a device nothing until one address alone answers.</source>
        <translation>地址冲突：下列每台设备都有两台主机应答，各在其中一个地址。在只有一个地址应答之前，控制台不向这样的设备发送任何内容。</translation>
    </message>
    <message>
        <source>%1 is in an address conflict: the console sends it nothing until one address alone answers. Select it again then.</source>
        <translation>%1 处于地址冲突中：在只有一个地址应答之前，控制台不向它发送任何内容。届时请重新选择它。</translation>
    </message>
    <message>
        <source>%1: %2 and %3</source>
        <translation>%1：%2 和 %3</translation>
    </message>
    <message>
        <source>Two hosts answer at each address below: the device listed there and another. The console sends nothing to such an address until one of them alone answers.</source>
        <translation>下列每个地址都有两台主机应答：列在该地址的设备和另一台主机。在只有其中一台应答之前，控制台不向这样的地址发送任何内容。</translation>
    </message>
    <message>
        <source>No free address was found to move each host below to: it stays at the address shown, beside the device there.</source>
        <translation>找不到可以把下列每台主机移过去的空闲地址：它留在所示地址，与该地址的设备并存。</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 在 %2</translation>
    </message>
    <message>
        <source>Hosts that never answer the console keep claiming the address of each device below. While the console asks who answers there, it sends such a device nothing.</source>
        <translation>从不应答控制台的主机不断声称占用下列每台设备的地址。控制台询问该地址由谁应答期间，不向这样的设备发送任何内容。</translation>
    </message>
    <message numerus="yes">
        <source>The console&apos;s device list is full: %n more device(s) answered this search and found no place in it. The console does not control them.</source>
        <translation>
            <numerusform>控制台的设备列表已满：本次搜索中另有 %n 台设备应答，但列表中已没有它们的位置。控制台不控制这些设备。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The device list shows at most %1 devices: %n more device(s) answered this search without a row in it, and cannot be selected.</source>
        <translation>
            <numerusform>设备列表最多显示 %1 台设备：本次搜索中另有 %n 台设备应答，但列表中已没有它们的位置，无法选择它们。</numerusform>
        </translation>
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
