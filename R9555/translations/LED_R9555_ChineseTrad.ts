<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Analyze_R9555_MData</name>
    <message>
        <source>Could not open file</source>
        <translation>無法打開文件</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新數據...</translation>
    </message>
    <message>
        <source>Switching output mode.................</source>
        <translation>正在切換輸出模式.................</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>圖層</translation>
    </message>
    <message>
        <source>Reset Facctory OK,Please Restart the machine!</source>
        <translation>恢復出廠設置成功，請重啟設備！</translation>
    </message>
    <message>
        <source>Select Function Ok!</source>
        <translation>功能切換成功！</translation>
    </message>
    <message>
        <source>The caption will be still</source>
        <translation>字幕將靜止顯示</translation>
    </message>
</context>
<context>
    <name>ColorTempSetForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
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
</context>
<context>
    <name>EdidDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>幀率</translation>
    </message>
    <message>
        <source>Hblank</source>
        <translation>水平消隱</translation>
    </message>
    <message>
        <source>Vblank</source>
        <translation>垂直消隱</translation>
    </message>
    <message>
        <source>HSync</source>
        <translation>水平同步</translation>
    </message>
    <message>
        <source>VSync</source>
        <translation>垂直同步</translation>
    </message>
    <message>
        <source>HBp</source>
        <translation>水平後肩</translation>
    </message>
    <message>
        <source>VBp</source>
        <translation>垂直後肩</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>應用</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>高級</translation>
    </message>
</context>
<context>
    <name>GenLockForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>自由滚动</source>
        <translation>自由滾動</translation>
    </message>
    <message>
        <source>GenLock</source>
        <translation>GenLock</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>輸入</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>参考刷新率：</source>
        <translation>參考刷新率：</translation>
    </message>
    <message>
        <source>输出刷新率：</source>
        <translation>輸出刷新率：</translation>
    </message>
</context>
<context>
    <name>ImageCrop</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>截取</source>
        <translation>截取</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>水平範圍</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>垂直範圍</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
</context>
<context>
    <name>ImageSetForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>色溫</translation>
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
    <name>KAV_InputSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>輸入設置</translation>
    </message>
    <message>
        <source>ImageCrop.</source>
        <translation>圖像截取</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>Color Range</source>
        <translation>色彩範圍</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Limited</source>
        <translation>有限</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>完全</translation>
    </message>
</context>
<context>
    <name>KAV_InputSrcDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>InputSrc</source>
        <translation>輸入源</translation>
    </message>
</context>
<context>
    <name>KAV_LayerDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗體</translation>
    </message>
</context>
<context>
    <name>KAV_OutputForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>KAV_PresetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>预设列表</source>
        <translation>預設列表</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>清空列表</translation>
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
        <source>save the preset ? will recover the data.</source>
        <translation>保存預設？將覆蓋原有數據。</translation>
    </message>
    <message>
        <source>Restore the preset ?</source>
        <translation>恢復該預設？</translation>
    </message>
    <message>
        <source>update data...</source>
        <translation>正在更新數據...</translation>
    </message>
    <message>
        <source>Clear the preset ?</source>
        <translation>清除該預設？</translation>
    </message>
    <message>
        <source>Clear All presets ?</source>
        <translation>清除所有預設？</translation>
    </message>
</context>
<context>
    <name>KAV_R9555TitleBar</name>
    <message>
        <source>PROJECT</source>
        <translation>工程</translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation>輸出</translation>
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
    <name>KAV_SubtitleForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗體</translation>
    </message>
    <message>
        <source>初始化字幕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">取消</translation>
    </message>
    <message>
        <source>字幕输入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished">提示</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WELCOME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A caption is still being sent. Wait until the processor has confirmed it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Select A Output Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output is being used in another caption. Continuing will overwrite the caption on this output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Caption HSize and VSize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send caption data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The processor did not confirm the caption.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KAV_SysSettingDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>正在恢復出廠設定...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Language Setting</source>
        <translation>語言設定</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>BrightLevel</source>
        <translation>亮度等級</translation>
    </message>
    <message>
        <source>8输出拼接器</source>
        <translation>8輸出拼接器</translation>
    </message>
    <message>
        <source>4输出拼接器</source>
        <translation>4輸出拼接器</translation>
    </message>
    <message>
        <source>工厂复位</source>
        <translation>工廠復位</translation>
    </message>
    <message>
        <source>System Version: </source>
        <translation>系統版本：</translation>
    </message>
    <message>
        <source>ARM Version: </source>
        <translation>ARM版本：</translation>
    </message>
    <message>
        <source>FPGA Version: </source>
        <translation>FPGA版本：</translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>請先選擇裝置。</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Factory Reset?</source>
        <translation>確定恢復出廠設定？</translation>
    </message>
    <message>
        <source>Switch System Function...</source>
        <translation>正在切換系統功能...</translation>
    </message>
    <message>
        <source>Factory Reset Completed, Please Restart The Machine</source>
        <translation>恢復出廠設定完成，請重新啟動裝置</translation>
    </message>
    <message>
        <source>The processor did not confirm the factory reset.</source>
        <translation>處理器未確認恢復出廠設定。</translation>
    </message>
    <message>
        <source>System Function Switch Completed</source>
        <translation>系統功能切換完成</translation>
    </message>
    <message>
        <source>The processor did not confirm the system function switch.</source>
        <translation>處理器未確認系統功能切換。</translation>
    </message>
</context>
<context>
    <name>LayerCfgDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗體</translation>
    </message>
    <message>
        <source>Layer Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation type="unfinished">圖層:</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation type="unfinished">水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation type="unfinished">垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation type="unfinished">水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation type="unfinished">垂直高度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished">復位</translation>
    </message>
    <message>
        <source>LOGO:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input:</source>
        <translation type="unfinished">輸入</translation>
    </message>
    <message>
        <source>图层</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayerMosiacForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>圖層:</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>Horg</source>
        <translation>水平原點</translation>
    </message>
    <message>
        <source>Vorg</source>
        <translation>垂直原點</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
    <message>
        <source>同步锁定</source>
        <translation>同步鎖定</translation>
    </message>
</context>
<context>
    <name>LayerOperateForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗體</translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation type="unfinished">畫布大小</translation>
    </message>
    <message>
        <source>Clear All Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>置顶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>置底</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayerSetDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗體</translation>
    </message>
    <message>
        <source>图层设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层放大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图层拼接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Setting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayerZoomDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>水平範圍</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>垂直範圍</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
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
    <name>OutputFormatSetForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>输出模式</source>
        <translation>輸出模式</translation>
    </message>
    <message>
        <source>RGB范围</source>
        <translation>RGB範圍</translation>
    </message>
    <message>
        <source>DVI</source>
        <translation>DVI</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>FULL</source>
        <translation>全範圍</translation>
    </message>
    <message>
        <source>LIMITED</source>
        <translation>限制範圍</translation>
    </message>
</context>
<context>
    <name>OutputMosiacPosForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
</context>
<context>
    <name>OutputOperateForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>H-Layout</source>
        <translation>水平佈局</translation>
    </message>
    <message>
        <source>V-Layout</source>
        <translation>垂直佈局</translation>
    </message>
    <message>
        <source>2x4-Layout</source>
        <translation>2x4佈局</translation>
    </message>
    <message>
        <source>4x2-Layout</source>
        <translation>4x2佈局</translation>
    </message>
    <message>
        <source>2x2-Layout</source>
        <translation>2x2佈局</translation>
    </message>
    <message>
        <source>layout</source>
        <translation>佈局</translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation>畫布大小</translation>
    </message>
</context>
<context>
    <name>OutputPosForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
</context>
<context>
    <name>OutputResoForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>幀率</translation>
    </message>
    <message>
        <source>HTotal</source>
        <translation>水平總數</translation>
    </message>
    <message>
        <source>HSyncW</source>
        <translation>水平同步寬度</translation>
    </message>
    <message>
        <source>HSyncBP</source>
        <translation>水平後肩</translation>
    </message>
    <message>
        <source>VTotal</source>
        <translation>垂直總數</translation>
    </message>
    <message>
        <source>VSyncW</source>
        <translation>垂直同步寬度</translation>
    </message>
    <message>
        <source>VSyncBP</source>
        <translation>垂直後肩</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>高級</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>應用</translation>
    </message>
    <message>
        <source>Custom Reso.</source>
        <translation>自定義分辨率</translation>
    </message>
</context>
<context>
    <name>OutputSetForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>输出设置</source>
        <translation>輸出設置</translation>
    </message>
    <message>
        <source>outputReso</source>
        <translation>輸出分辨率</translation>
    </message>
    <message>
        <source>拼接参数</source>
        <translation>拼接參數</translation>
    </message>
    <message>
        <source>输出窗口</source>
        <translation>輸出窗口</translation>
    </message>
    <message>
        <source>HDMIFormat</source>
        <translation>輸出格式</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
</context>
<context>
    <name>OutputWndListForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>輸出</translation>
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
    <name>PreviewSetForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <source>Hact</source>
        <translation>水平寬度</translation>
    </message>
    <message>
        <source>Vact</source>
        <translation>垂直高度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>復位</translation>
    </message>
</context>
<context>
    <name>SubtitleSettingForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">窗體</translation>
    </message>
    <message>
        <source>字幕开关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished">應用</translation>
    </message>
    <message>
        <source>字幕居中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滚动方向</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前景背景反转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除字幕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浏览图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字幕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字幕设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示区域</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透明度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished">提示</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config Files (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is larger than a caption (%1 x %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kav_miscDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系統設定</translation>
    </message>
    <message>
        <source>Genlcok Setting</source>
        <translation>Genlock設定</translation>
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
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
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
