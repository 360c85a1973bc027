<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="zh_TW">
<context>
    <name>Analyze_LED_Mdata</name>
    <message>
        <source>Could not open file</source>
        <translation>無法打開文件</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新數據...</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>圖層</translation>
    </message>
    <message>
        <source>loading preset fail -%1</source>
        <translation>調用預設 %1 失敗</translation>
    </message>
</context>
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
    <name>InputSrcCell</name>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>應用</translation>
    </message>
</context>
<context>
    <name>InputSrcComponent</name>
    <message>
        <source>NO SIGNAL</source>
        <translation>無信號</translation>
    </message>
</context>
<context>
    <name>KAV_PicSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Reset Layer Param</source>
        <translation>復位圖層參數</translation>
    </message>
    <message>
        <source>BrightLevel</source>
        <translation>亮度等級</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>伽馬</translation>
    </message>
    <message>
        <source>Reset All Layers Parameters?</source>
        <translation>復位所有圖層參數？</translation>
    </message>
</context>
<context>
    <name>KAV_PresetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>save the preset ? will recover the data.</source>
        <translation>保存預設？將覆蓋原有數據。</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>清除該預設？</translation>
    </message>
    <message>
        <source>Clear All presets ?</source>
        <translation>清除所有預設？</translation>
    </message>
    <message>
        <source>预设列表</source>
        <translation>預設列表</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>清空列表</translation>
    </message>
</context>
<context>
    <name>LayerPicSetTabDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>色溫</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contranst</source>
        <translation>對比度</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>飽和度</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>紅色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍色</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定義</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>圖像設置</translation>
    </message>
    <message>
        <source>Color Temperature Setting</source>
        <translation>色溫設置</translation>
    </message>
</context>
<context>
    <name>LedTitleBar</name>
    <message>
        <source>PROJECT</source>
        <translation>工程</translation>
    </message>
    <message>
        <source>PICTURE</source>
        <translation>畫面</translation>
    </message>
    <message>
        <source>LAYER</source>
        <translation>圖層</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>輸入</translation>
    </message>
    <message>
        <source>SAVE/LOAD</source>
        <translation>保存/調用</translation>
    </message>
    <message>
        <source>SUBTITLE</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>MSIC.</source>
        <translation>雜項</translation>
    </message>
</context>
<context>
    <name>LogoCell</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>調用</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>PictureLayerSelectForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Reset Picture Setting</source>
        <translation>復位圖像設置</translation>
    </message>
</context>
<context>
    <name>PresetCell</name>
    <message>
        <source>Preset </source>
        <translation>預設 </translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>load</source>
        <translation>調用</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢復</translation>
    </message>
</context>
<context>
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>pojectform</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>新建工程</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>打開工程</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>保存工程</translation>
    </message>
    <message>
        <source>Delete Project</source>
        <translation>刪除工程</translation>
    </message>
    <message>
        <source>Delete AllProject</source>
        <translation>刪除所有工程</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Send Data To Destination</source>
        <translation>發送數據到設備</translation>
    </message>
    <message>
        <source>当前工程:</source>
        <translation>當前工程:</translation>
    </message>
    <message>
        <source>工程名称:</source>
        <translation>工程名稱:</translation>
    </message>
    <message>
        <source>项目列表</source>
        <translation>項目列表</translation>
    </message>
    <message>
        <source>Please link the machine!</source>
        <translation>請連接設備！</translation>
    </message>
    <message>
        <source>Invalid project name!</source>
        <translation>工程名稱無效！</translation>
    </message>
    <message>
        <source>Project exists!</source>
        <translation>工程已存在！</translation>
    </message>
    <message>
        <source>Do you want to update data to the machine?</source>
        <translation>是否將數據更新到設備？</translation>
    </message>
    <message>
        <source>Project not exists!</source>
        <translation>工程不存在！</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新數據...</translation>
    </message>
    <message>
        <source>Project already exists, do you want to overwrite it?</source>
        <translation>工程已存在，是否覆蓋？</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>清除該預設？</translation>
    </message>
    <message>
        <source>Do you want to clear all Project?</source>
        <translation>是否清除所有工程？</translation>
    </message>
</context>
</TS>
