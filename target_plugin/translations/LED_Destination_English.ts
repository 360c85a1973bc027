<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CustomMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
</context>
<context>
    <name>DestinationForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Search Machine...</source>
        <translation>Searching Machines...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Equipment List</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation>Add Equipment</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>MachineCell</name>
    <message>
        <source>Conflict</source>
        <translation>Conflict</translation>
    </message>
    <message>
        <source>Two hosts answer for %1, at %2 and at %3. The console sends it nothing until one address alone answers.</source>
        <translation>Two hosts answer for %1, at %2 and at %3. The console sends it nothing until one address alone answers.</translation>
    </message>
    <message>
        <source>Another host, %1, answers at %2 too. The console sends %3 nothing until one host alone answers there.</source>
        <translation>Another host, %1, answers at %2 too. The console sends %3 nothing until one host alone answers there.</translation>
    </message>
    <message>
        <source>Another host claims this address, %1, without ever answering the console. While the console asks who answers there, it sends %2 nothing.</source>
        <translation>Another host claims this address, %1, without ever answering the console. While the console asks who answers there, it sends %2 nothing.</translation>
    </message>
</context>
<context>
    <name>MachinePageDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>Factory Reset...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>Inquire The Machine Data?</source>
        <translation>Inquire The Machine Data?</translation>
    </message>
    <message>
        <source>Inquire Machine Data.</source>
        <translation>Inquiring Machine Data...</translation>
    </message>
    <message>
        <source>Inquire Machine Data Timeout.</source>
        <translation>Machine Data Inquiry Timed Out.</translation>
    </message>
    <message>
        <source>Address conflict: two hosts answer for each device below, one at each of its two addresses. The console sends such a device nothing until one address alone answers.</source>
        <translation>Address conflict: two hosts answer for each device below, one at each of its two addresses. The console sends such a device nothing until one address alone answers.</translation>
    </message>
    <message>
        <source>%1 is in an address conflict: the console sends it nothing until one address alone answers. Select it again then.</source>
        <translation>%1 is in an address conflict: the console sends it nothing until one address alone answers. Select it again then.</translation>
    </message>
    <message>
        <source>%1: %2 and %3</source>
        <translation>%1: %2 and %3</translation>
    </message>
    <message>
        <source>Two hosts answer at each address below: the device listed there and another. The console sends nothing to such an address until one of them alone answers.</source>
        <translation>Two hosts answer at each address below: the device listed there and another. The console sends nothing to such an address until one of them alone answers.</translation>
    </message>
    <message>
        <source>No free address was found to move each host below to: it stays at the address shown, beside the device there.</source>
        <translation>No free address was found to move each host below to: it stays at the address shown, beside the device there.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>Hosts that never answer the console keep claiming the address of each device below. While the console asks who answers there, it sends such a device nothing.</source>
        <translation>Hosts that never answer the console keep claiming the address of each device below. While the console asks who answers there, it sends such a device nothing.</translation>
    </message>
    <message numerus="yes">
        <source>The console&apos;s device list is full: %n more device(s) answered this search and found no place in it. The console does not control them.</source>
        <translation>
            <numerusform>The console&apos;s device list is full: %n more device answered this search and found no place in it. The console does not control it.</numerusform>
            <numerusform>The console&apos;s device list is full: %n more devices answered this search and found no place in it. The console does not control them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The device list shows at most %1 devices: %n more device(s) answered this search without a row in it, and cannot be selected.</source>
        <translation>
            <numerusform>The device list shows at most %1 devices: %n more device answered this search without a row in it, and cannot be selected.</numerusform>
            <numerusform>The device list shows at most %1 devices: %n more devices answered this search without a row in it, and cannot be selected.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
