<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Analyze_LED_Mdata</name>
    <message>
        <source>Could not open file</source>
        <translation>Could not open file</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>Updating data...</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>loading preset fail -%1</source>
        <translation>Loading preset %1 failed</translation>
    </message>
</context>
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
    <name>InputSrcCell</name>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>InputSrcComponent</name>
    <message>
        <source>NO SIGNAL</source>
        <translation>NO SIGNAL</translation>
    </message>
</context>
<context>
    <name>LedTitleBar</name>
    <message>
        <source>PROJECT</source>
        <translation>PROJECT</translation>
    </message>
    <message>
        <source>PICTURE</source>
        <translation>PICTURE</translation>
    </message>
    <message>
        <source>LAYER</source>
        <translation>LAYER</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>INPUT</translation>
    </message>
    <message>
        <source>SAVE/LOAD</source>
        <translation>SAVE/LOAD</translation>
    </message>
    <message>
        <source>SUBTITLE</source>
        <translation>SUBTITLE</translation>
    </message>
    <message>
        <source>MSIC.</source>
        <translation>MISC.</translation>
    </message>
</context>
<context>
    <name>LogoCell</name>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>PresetCell</name>
    <message>
        <source>Preset </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>save</source>
        <translation>save</translation>
    </message>
    <message>
        <source>load</source>
        <translation>load</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restore</translation>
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
