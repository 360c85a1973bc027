<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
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
        <source>loading preset fail -%1</source>
        <translation>調用預設 %1 失敗</translation>
    </message>
    <message>
        <source>Could not save the file: %1</source>
        <translation>無法保存文件：%1</translation>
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
        <source>HBp</source>
        <translation>水平後肩</translation>
    </message>
    <message>
        <source>VSync</source>
        <translation>垂直同步</translation>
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
    <name>FileRefusal</name>
    <message>
        <source>The system function</source>
        <translation>系統功能</translation>
    </message>
    <message>
        <source>The output resolution</source>
        <translation>輸出分辨率</translation>
    </message>
    <message>
        <source>The input of layer %1</source>
        <translation>圖層 %1 的輸入</translation>
    </message>
    <message>
        <source>A switch of layer %1</source>
        <translation>圖層 %1 的開關</translation>
    </message>
    <message>
        <source>The stacking rank of layer %1</source>
        <translation>圖層 %1 的層次</translation>
    </message>
    <message>
        <source>The window of layer %1</source>
        <translation>圖層 %1 的窗口</translation>
    </message>
    <message>
        <source>The zoom window of layer %1</source>
        <translation>圖層 %1 的放大窗口</translation>
    </message>
    <message>
        <source>The mosaic of layer %1</source>
        <translation>圖層 %1 的拼接</translation>
    </message>
    <message>
        <source>The mosaic window of layer %1</source>
        <translation>圖層 %1 的拼接窗口</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>輸入 %1</translation>
    </message>
    <message>
        <source>The colour range of input %1</source>
        <translation>輸入 %1 的色彩範圍</translation>
    </message>
    <message>
        <source>The window of input %1</source>
        <translation>輸入 %1 的窗口</translation>
    </message>
    <message>
        <source>The output format</source>
        <translation>輸出格式</translation>
    </message>
    <message>
        <source>The genlock</source>
        <translation>同步鎖相</translation>
    </message>
    <message>
        <source>The window of caption %1</source>
        <translation>字幕 %1 的窗口</translation>
    </message>
    <message>
        <source>The scrolling of caption %1</source>
        <translation>字幕 %1 的滾動</translation>
    </message>
    <message>
        <source>The preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>The file is not there.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>它不是文件。</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>無法讀取文件。</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>文件是空的。</translation>
    </message>
    <message>
        <source>The file holds %1 bytes; a %2 file holds %3.</source>
        <translation>文件有 %1 字節；%2 的文件應有 %3 字節。</translation>
    </message>
    <message>
        <source>The file is damaged: the value at byte %1 does not fit its field.</source>
        <translation>文件已損壞：第 %1 字節處的數值超出其字段範圍。</translation>
    </message>
    <message>
        <source>%1 is %2 in the file; the %3 takes %4 to %5.</source>
        <translation>文件中%1為 %2；%3 只接受 %4 到 %5。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the canvas (%6, %7, %8 x %9).</source>
        <translation>%1（%2, %3, %4 x %5）不在畫布（%6, %7, %8 x %9）上。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).</source>
        <translation>%1（%2, %3, %4 x %5）不在輸出（%6 x %7）上。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) reaches past 65535, the last coordinate the processor takes.</source>
        <translation>%1（%2, %3, %4 x %5）超出了處理器接受的最大座標 65535。</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>無法創建文件夾 %1</translation>
    </message>
    <message>
        <source>the file could not be opened for writing</source>
        <translation>無法打開文件寫入</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盤已滿</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes were written</source>
        <translation>只寫入了 %2 字節中的 %1 字節</translation>
    </message>
    <message>
        <source>the disk did not take the data</source>
        <translation>磁盤未能寫入數據</translation>
    </message>
    <message>
        <source>the new file could not take the place of the old one</source>
        <translation>新文件無法替換舊文件</translation>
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
        <source>图层1</source>
        <translation>圖層1</translation>
    </message>
    <message>
        <source>GenLock</source>
        <translation>GenLock</translation>
    </message>
    <message>
        <source>倍频:</source>
        <translation>倍頻:</translation>
    </message>
    <message>
        <source>x </source>
        <translation>x </translation>
    </message>
    <message>
        <source>同步标志：</source>
        <translation>同步標誌：</translation>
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
        <source>HDMI/DP RGB Range</source>
        <translation>HDMI/DP RGB 範圍</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>0-255</source>
        <translation>0-255</translation>
    </message>
    <message>
        <source>16-235</source>
        <translation>16-235</translation>
    </message>
    <message>
        <source>输入设置</source>
        <translation>輸入設置</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>圖像截取</translation>
    </message>
    <message>
        <source>图像截取</source>
        <translation>圖像截取</translation>
    </message>
    <message>
        <source>图像设置</source>
        <translation>圖像設置</translation>
    </message>
</context>
<context>
    <name>KAV_InputSrcDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>输入源列表</source>
        <translation>輸入源列表</translation>
    </message>
</context>
<context>
    <name>KAV_LayerDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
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
    <name>KAV_SubtitleForm</name>
    <message>
        <source>The caption did not fit what the processor shows. It went as HS %1, VS %2, Width %3, Height %4, W %5, H %6.</source>
        <translation>字幕超出了處理器可顯示的範圍，已按以下數值發送：HS %1，VS %2，Width %3，Height %4，W %5，H %6。</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>初始化字幕</source>
        <translation>初始化字幕</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Switch Caption...</source>
        <translation>正在切換字幕...</translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>請先選擇裝置。</translation>
    </message>
    <message>
        <source>字幕输入</source>
        <translation>字幕輸入</translation>
    </message>
    <message>
        <source>本地预览</source>
        <translation>本地預覽</translation>
    </message>
    <message>
        <source>WELCOME</source>
        <translation>歡迎</translation>
    </message>
    <message>
        <source>Send caption data...</source>
        <translation>正在發送字幕數據...</translation>
    </message>
    <message>
        <source>The processor did not confirm the caption.</source>
        <translation>處理器未確認收到字幕。</translation>
    </message>
    <message>
        <source>Set Caption HSize and VSize</source>
        <translation>請設置字幕的寬度和高度</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation>無法讀取該圖片。</translation>
    </message>
</context>
<context>
    <name>KAV_SysSettingDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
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
        <source>FPGA Version_2: </source>
        <translation>FPGA版本_2：</translation>
    </message>
    <message>
        <source>Please select a device first.</source>
        <translation>請先選擇裝置。</translation>
    </message>
    <message>
        <source>Factory Reset?</source>
        <translation>確定恢復出廠設定？</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>正在恢復出廠設定...</translation>
    </message>
    <message>
        <source>Successfully reset the sending device, please restart the device!</source>
        <translation>發送裝置已恢復出廠設定，請重新啟動裝置！</translation>
    </message>
</context>
<context>
    <name>LayerCfgDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Layer Setting</source>
        <translation>圖層設置</translation>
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
        <source>Reset</source>
        <translation>復位</translation>
    </message>
    <message>
        <source>LOGO:</source>
        <translation>LOGO:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>輸入:</translation>
    </message>
    <message>
        <source>图层</source>
        <translation>圖層</translation>
    </message>
    <message>
        <source>HRange</source>
        <translation>水平範圍</translation>
    </message>
    <message>
        <source>VRange</source>
        <translation>垂直範圍</translation>
    </message>
</context>
<context>
    <name>LayerMosiacForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>同步锁定</source>
        <translation>同步鎖定</translation>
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
</context>
<context>
    <name>LayerOperateForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>画布大小</source>
        <translation>畫布大小</translation>
    </message>
    <message>
        <source>Clear All Layers</source>
        <translation>清除所有圖層</translation>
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
    <name>LayerSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>图层设置</source>
        <translation>圖層設置</translation>
    </message>
    <message>
        <source>图层配置</source>
        <translation>圖層配置</translation>
    </message>
    <message>
        <source>图层放大</source>
        <translation>圖層放大</translation>
    </message>
    <message>
        <source>图层拼接</source>
        <translation>圖層拼接</translation>
    </message>
    <message>
        <source>测试图卡</source>
        <translation>測試圖卡</translation>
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
    <message>
        <source>Match To Input</source>
        <translation>匹配輸入</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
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
    <name>PageView</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>The processor did not confirm the change.</source>
        <translation>處理器未確認更改。</translation>
    </message>
    <message>
        <source>The processor has not reported its settings yet: the change was not sent.</source>
        <translation>處理器尚未報告其設定：更改未發送。</translation>
    </message>
</context>
<context>
    <name>PaintCell::PicVideoCell</name>
    <message>
        <source>Layer</source>
        <translation>圖層</translation>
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
    <name>Set3DDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>3D switch</source>
        <translation>3D開關</translation>
    </message>
    <message>
        <source>3D Synchronous mode: </source>
        <translation>3D同步模式：</translation>
    </message>
    <message>
        <source>DelayLevel</source>
        <translation>延時等級</translation>
    </message>
</context>
<context>
    <name>SubtitleSettingForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>VS</source>
        <translation>VS</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>字幕居中</source>
        <translation>字幕居中</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>字體設置</translation>
    </message>
    <message>
        <source>前景颜色</source>
        <translation>前景顏色</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>背景顏色</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>滾動速度</translation>
    </message>
    <message>
        <source>滚动方向</source>
        <translation>滾動方向</translation>
    </message>
    <message>
        <source>浏览图片</source>
        <translation>瀏覽圖片</translation>
    </message>
    <message>
        <source>Make sure the Caption Paramters is even.</source>
        <translation>請確保字幕參數為偶數。</translation>
    </message>
    <message>
        <source>Make sure the image width is even.</source>
        <translation>請確保圖片寬度為偶數。</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>静止</source>
        <translation>靜止</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>左</source>
        <translation>左</translation>
    </message>
    <message>
        <source>右</source>
        <translation>右</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>字幕设置</source>
        <translation>字幕設置</translation>
    </message>
    <message>
        <source>显示区域</source>
        <translation>顯示區域</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打開文件</translation>
    </message>
    <message>
        <source>Config Files (*.bmp)</source>
        <translation>位圖文件 (*.bmp)</translation>
    </message>
    <message>
        <source>The picture could not be read.</source>
        <translation>無法讀取該圖片。</translation>
    </message>
    <message>
        <source>The picture is larger than a caption (%1 x %2).</source>
        <translation>圖片超出字幕尺寸（%1 x %2）。</translation>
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
    <message>
        <source>3D Setting</source>
        <translation>3D設定</translation>
    </message>
</context>
<context>
    <name>layertestPatterndlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>恢復</translation>
    </message>
    <message>
        <source>testPattern</source>
        <translation>測試圖卡</translation>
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
