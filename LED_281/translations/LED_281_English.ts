<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="en">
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
    <name>KAV_PicSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Reset Layer Param</source>
        <translation>Reset Layer Param</translation>
    </message>
    <message>
        <source>BrightLevel</source>
        <translation>Brightness Level</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Reset All Layers Parameters?</source>
        <translation>Reset the parameters of all layers?</translation>
    </message>
</context>
<context>
    <name>KAV_PresetDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>save the preset ? will recover the data.</source>
        <translation>Save the preset? It will overwrite the saved data.</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>Clear the preset?</translation>
    </message>
    <message>
        <source>Clear All presets ?</source>
        <translation>Clear all presets?</translation>
    </message>
    <message>
        <source>预设列表</source>
        <translation>Preset List</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Clear list</translation>
    </message>
</context>
<context>
    <name>LayerPicSetTabDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Color Temperature</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contranst</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>Image Setting</translation>
    </message>
    <message>
        <source>Color Temperature Setting</source>
        <translation>Color Temperature Setting</translation>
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
    <name>PictureLayerSelectForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Reset Picture Setting</source>
        <translation>Reset Picture Setting</translation>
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
<context>
    <name>pojectform</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>Delete Project</translation>
    </message>
    <message>
        <source>Delete AllProject</source>
        <translation>Delete All Projects</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Send Data To Destination</source>
        <translation>Send Data To Destination</translation>
    </message>
    <message>
        <source>当前工程:</source>
        <translation>Current project:</translation>
    </message>
    <message>
        <source>工程名称:</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>项目列表</source>
        <translation>Project list</translation>
    </message>
    <message>
        <source>Please link the machine!</source>
        <translation>Please connect the machine!</translation>
    </message>
    <message>
        <source>Invalid project name!</source>
        <translation>Invalid project name!</translation>
    </message>
    <message>
        <source>Project exists!</source>
        <translation>Project exists!</translation>
    </message>
    <message>
        <source>Do you want to update data to the machine?</source>
        <translation>Do you want to update data to the machine?</translation>
    </message>
    <message>
        <source>Project not exists!</source>
        <translation>Project does not exist!</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>Updating data...</translation>
    </message>
    <message>
        <source>Project already exists, do you want to overwrite it?</source>
        <translation>Project already exists, do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>Clear the preset?</translation>
    </message>
    <message>
        <source>Do you want to clear all Project?</source>
        <translation>Do you want to clear all projects?</translation>
    </message>
</context>
</TS>
