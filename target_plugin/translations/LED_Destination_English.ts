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
        <source>Address conflict: a device at %1 announced itself as %2, which still answers at %3. The console keeps %2 at %3.</source>
        <translation>Address conflict: a device at %1 announced itself as %2, which still answers at %3. The console keeps %2 at %3.</translation>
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
