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
    <name>DestinationForm</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Search Machine...</source>
        <translation>正在搜尋設備...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>設備列表</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation>添加設備</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
</context>
<context>
    <name>MachineCell</name>
    <message>
        <source>Conflict</source>
        <translation>衝突</translation>
    </message>
    <message>
        <source>Two hosts answer for %1, at %2 and at %3. The console sends it nothing until one address alone answers.</source>
        <translation>兩台主機都以 %1 的身分應答，分別在 %2 和 %3。在只有一個位址應答之前，控制台不向它傳送任何內容。</translation>
    </message>
    <message>
        <source>Another host, %1, answers at %2 too. The console sends %3 nothing until one host alone answers there.</source>
        <translation>另一台主機 %1 也在 %2 應答。在只有一台主機在該位址應答之前，控制台不向 %3 傳送任何內容。</translation>
    </message>
    <message>
        <source>Another host claims this address, %1, without ever answering the console. While the console asks who answers there, it sends %2 nothing.</source>
        <translation>另一台主機聲稱佔用此位址 %1，卻從不應答控制台。控制台詢問該位址由誰應答期間，不向 %2 傳送任何內容。</translation>
    </message>
</context>
<context>
    <name>MachinePageDlg</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Reset Factory...</source>
        <translation>恢復出廠設置...</translation>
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
        <translation>是否查詢設備數據？</translation>
    </message>
    <message>
        <source>Inquire Machine Data.</source>
        <translation>正在查詢設備數據。</translation>
    </message>
    <message>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查詢設備數據超時。</translation>
    </message>
    <message>
        <source>Address conflict: two hosts answer for each device below, one at each of its two addresses. The console sends such a device nothing until one address alone answers.</source>
        <translation>位址衝突：下列每台裝置都有兩台主機應答，各在其中一個位址。在只有一個位址應答之前，控制台不向這樣的裝置傳送任何內容。</translation>
    </message>
    <message>
        <source>%1 is in an address conflict: the console sends it nothing until one address alone answers. Select it again then.</source>
        <translation>%1 處於位址衝突中：在只有一個位址應答之前，控制台不向它傳送任何內容。屆時請重新選擇它。</translation>
    </message>
    <message>
        <source>%1: %2 and %3</source>
        <translation>%1：%2 和 %3</translation>
    </message>
    <message>
        <source>Two hosts answer at each address below: the device listed there and another. The console sends nothing to such an address until one of them alone answers.</source>
        <translation>下列每個位址都有兩台主機應答：列在該位址的裝置和另一台主機。在只有其中一台應答之前，控制台不向這樣的位址傳送任何內容。</translation>
    </message>
    <message>
        <source>No free address was found to move each host below to: it stays at the address shown, beside the device there.</source>
        <translation>找不到可以把下列每台主機移過去的空閒位址：它留在所示位址，與該位址的裝置並存。</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 在 %2</translation>
    </message>
    <message>
        <source>Hosts that never answer the console keep claiming the address of each device below. While the console asks who answers there, it sends such a device nothing.</source>
        <translation>從不應答控制台的主機不斷聲稱佔用下列每台裝置的位址。控制台詢問該位址由誰應答期間，不向這樣的裝置傳送任何內容。</translation>
    </message>
    <message numerus="yes">
        <source>The console&apos;s device list is full: %n more device(s) answered this search and found no place in it. The console does not control them.</source>
        <translation>
            <numerusform>控制台的裝置列表已滿：本次搜尋中另有 %n 台裝置應答，但列表中已沒有它們的位置。控制台不控制這些裝置。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The device list shows at most %1 devices: %n more device(s) answered this search without a row in it, and cannot be selected.</source>
        <translation>
            <numerusform>裝置列表最多顯示 %1 台裝置：本次搜尋中另有 %n 台裝置應答，但列表中已沒有它們的位置，無法選擇它們。</numerusform>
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
