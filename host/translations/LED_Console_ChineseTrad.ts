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
    <name>MainWindow</name>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Exit System?</source>
        <translation>退出系統？</translation>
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
