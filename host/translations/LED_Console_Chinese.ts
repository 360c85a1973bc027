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
    <name>FileRefusal</name>
    <message>
        <source>The system function</source>
        <translation>系统功能</translation>
    </message>
    <message>
        <source>The output resolution</source>
        <translation>输出分辨率</translation>
    </message>
    <message>
        <source>The input of layer %1</source>
        <translation>图层 %1 的输入</translation>
    </message>
    <message>
        <source>A switch of layer %1</source>
        <translation>图层 %1 的开关</translation>
    </message>
    <message>
        <source>The stacking rank of layer %1</source>
        <translation>图层 %1 的层次</translation>
    </message>
    <message>
        <source>The window of layer %1</source>
        <translation>图层 %1 的窗口</translation>
    </message>
    <message>
        <source>The zoom window of layer %1</source>
        <translation>图层 %1 的放大窗口</translation>
    </message>
    <message>
        <source>The mosaic of layer %1</source>
        <translation>图层 %1 的拼接</translation>
    </message>
    <message>
        <source>The mosaic window of layer %1</source>
        <translation>图层 %1 的拼接窗口</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>输入 %1</translation>
    </message>
    <message>
        <source>The colour range of input %1</source>
        <translation>输入 %1 的色彩范围</translation>
    </message>
    <message>
        <source>The window of input %1</source>
        <translation>输入 %1 的窗口</translation>
    </message>
    <message>
        <source>The output format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>The genlock</source>
        <translation>同步锁相</translation>
    </message>
    <message>
        <source>The window of caption %1</source>
        <translation>字幕 %1 的窗口</translation>
    </message>
    <message>
        <source>The scrolling of caption %1</source>
        <translation>字幕 %1 的滚动</translation>
    </message>
    <message>
        <source>The preview</source>
        <translation>预览</translation>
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
        <translation>无法读取文件。</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>文件是空的。</translation>
    </message>
    <message>
        <source>The file holds %1 bytes; a %2 file holds %3.</source>
        <translation>文件有 %1 字节；%2 的文件应有 %3 字节。</translation>
    </message>
    <message>
        <source>The file is damaged: the value at byte %1 does not fit its field.</source>
        <translation>文件已损坏：第 %1 字节处的数值超出其字段范围。</translation>
    </message>
    <message>
        <source>%1 is %2 in the file; the %3 takes %4 to %5.</source>
        <translation>文件中%1为 %2；%3 只接受 %4 到 %5。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the canvas (%6, %7, %8 x %9).</source>
        <translation>%1（%2, %3, %4 x %5）不在画布（%6, %7, %8 x %9）上。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).</source>
        <translation>%1（%2, %3, %4 x %5）不在输出（%6 x %7）上。</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) reaches past 65535, the last coordinate the processor takes.</source>
        <translation>%1（%2, %3, %4 x %5）超出了处理器接受的最大坐标 65535。</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>the file could not be opened for writing</source>
        <translation>无法打开文件写入</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes were written</source>
        <translation>只写入了 %2 字节中的 %1 字节</translation>
    </message>
    <message>
        <source>the disk did not take the data</source>
        <translation>磁盘未能写入数据</translation>
    </message>
    <message>
        <source>the new file could not take the place of the old one</source>
        <translation>新文件无法替换旧文件</translation>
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
        <translation>退出系统？</translation>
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
