<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BoardClicks</name>
    <message>
        <source>禁手!</source>
        <translation>Illegal move!</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>关于岚式三色围棋Triq</source>
        <translation>About Triq</translation>
    </message>
    <message>
        <source>岚式三色围棋Triq%1版</source>
        <translation>Triq %1, Lan-style three-colour Go</translation>
    </message>
    <message>
        <source>岚式三色围棋规则与打谱程序：岚  2022-02-10</source>
        <translation>Lan-style three-colour Go rules and record editor: Lan  2022-02-10</translation>
    </message>
    <message>
        <source>参考：中国围棋竞赛规则；岚式三色围棋（花子）规则说明；围棋棋串、气与提子的通行算法。</source>
        <translation>References: the Chinese Go competition rules; the Lan-style three-colour Go (flower stones) rules; the usual algorithms for Go strings, liberties and captures.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CBoardAccessible</name>
    <message>
        <source>开局</source>
        <translation>start</translation>
    </message>
    <message>
        <source>第%1手</source>
        <translation>move %1</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source> 虚着</source>
        <translation> pass</translation>
    </message>
    <message>
        <source>黑子</source>
        <translation>black stone</translation>
    </message>
    <message>
        <source>白子</source>
        <translation>white stone</translation>
    </message>
    <message>
        <source>花子</source>
        <translation>flower stone</translation>
    </message>
    <message>
        <source>黑星花子</source>
        <translation>flower stone with a black star</translation>
    </message>
    <message>
        <source>白星花子</source>
        <translation>flower stone with a white star</translation>
    </message>
    <message>
        <source>空</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>棋盘：</source>
        <translation>Board: </translation>
    </message>
    <message>
        <source>无</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>；光标：%1，%2</source>
        <translation>; cursor: %1, %2</translation>
    </message>
    <message>
        <source>显示%1，共%2手；下一手：%3%4</source>
        <translation>Showing %1; %2 moves in all; next: %3 %4</translation>
    </message>
    <message>
        <source>；变化：第%1个，共%2个</source>
        <translation>; variation %1 of %2</translation>
    </message>
    <message>
        <source>；棋盘下方：%1</source>
        <translation>; below the board: %1</translation>
    </message>
</context>
<context>
    <name>CCommentPane</name>
    <message>
        <source>在此输入注释</source>
        <translation>Type a comment here</translation>
    </message>
    <message>
        <source>注释（全局）</source>
        <translation>Comment (whole game)</translation>
    </message>
    <message>
        <source>注释（第%1手）</source>
        <translation>Comment (move %1)</translation>
    </message>
    <message>
        <source>……
（注释过长，共 %1 字节：这里只显示开头，不能编辑。）</source>
        <translation>…
(The comment is too long, %1 bytes: only its beginning is shown here, and it cannot be edited.)</translation>
    </message>
</context>
<context>
    <name>CGameInfoDlg</name>
    <message>
        <source>棋局信息</source>
        <translation>Game Information</translation>
    </message>
    <message>
        <source>例如 2026-12-18</source>
        <translation>for example 2026-12-18</translation>
    </message>
    <message>
        <source>黑方(&amp;B)：</source>
        <translation>&amp;Black:</translation>
    </message>
    <message>
        <source>白方(&amp;W)：</source>
        <translation>&amp;White:</translation>
    </message>
    <message>
        <source>日期(&amp;D)：</source>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>地点(&amp;P)：</source>
        <translation>&amp;Place:</translation>
    </message>
    <message>
        <source>赛事(&amp;E)：</source>
        <translation>&amp;Event:</translation>
    </message>
    <message>
        <source>结果(&amp;R)：</source>
        <translation>&amp;Result:</translation>
    </message>
    <message>
        <source>备注(&amp;N)：</source>
        <translation>&amp;Note:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>岚式三色围棋Triq%1  …… 岚式围棋Huaqi单机打谱程序 ……</source>
        <translation>Triq %1  …… Huaqi, the Lan-style three-colour Go record editor ……</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Triq 下次启动时仍用现在的语言。</source>
        <translation>Triq keeps its present language when it next starts.</translation>
    </message>
    <message>
        <source>Triq 下次启动时改用选定的语言。</source>
        <translation>Triq speaks the chosen language from its next start.</translation>
    </message>
    <message>
        <source>确实要删除此变化吗？它共有 %1 手，删除后可以撤消。</source>
        <translation>Delete this variation? It has %1 moves; the deletion can be undone.</translation>
    </message>
</context>
<context>
    <name>CModePane</name>
    <message>
        <source>未选定</source>
        <translation>none chosen</translation>
    </message>
    <message>
        <source>删除棋串</source>
        <translation>delete string</translation>
    </message>
    <message>
        <source>删除单个棋子</source>
        <translation>delete one stone</translation>
    </message>
    <message>
        <source>花棋串加黑星</source>
        <translation>black star on flower string</translation>
    </message>
    <message>
        <source>花棋串加白星</source>
        <translation>white star on flower string</translation>
    </message>
    <message>
        <source>加星花棋串复原</source>
        <translation>restore starred flower string</translation>
    </message>
    <message>
        <source>无工具</source>
        <translation>no tool</translation>
    </message>
    <message>
        <source>删串</source>
        <translation>del. string</translation>
    </message>
    <message>
        <source>删子</source>
        <translation>del. stone</translation>
    </message>
    <message>
        <source>黑星</source>
        <translation>black star</translation>
    </message>
    <message>
        <source>白星</source>
        <translation>white star</translation>
    </message>
    <message>
        <source>复原</source>
        <translation>restore</translation>
    </message>
    <message>
        <source>不显示</source>
        <translation>none</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>all</translation>
    </message>
    <message>
        <source>最后%1手</source>
        <translation>last %1</translation>
    </message>
    <message>
        <source>右键：%1  手数：%2</source>
        <translation>Right click: %1  Numbers: %2</translation>
    </message>
    <message>
        <source>鼠标右键工具与手数显示方式</source>
        <translation>The right-click tool and the move numbers shown</translation>
    </message>
</context>
<context>
    <name>CPrintJobs</name>
    <message>
        <source>无法启动打印作业。</source>
        <translation>The print job could not be started.</translation>
    </message>
</context>
<context>
    <name>CQtDialogs</name>
    <message>
        <source>棋谱 (*.tqp)</source>
        <translation>Records (*.tqp)</translation>
    </message>
    <message>
        <source>文本棋谱 (*.txt)</source>
        <translation>Text records (*.txt)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 超出范围：请输入 %2 到 %3 之间的数。</source>
        <translation>%1 is out of range: enter a number from %2 to %3.</translation>
    </message>
    <message>
        <source>请输入 %1 到 %2 之间的数。</source>
        <translation>Enter a number from %1 to %2.</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>导出文本棋谱</source>
        <translation>Export Text Record</translation>
    </message>
    <message>
        <source>导出图片</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>SVG 图片 (*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source>跳到指定手数</source>
        <translation>Go to Move</translation>
    </message>
    <message>
        <source>显示第几手时的局面（0 到 %1，0 为开局）：</source>
        <translation>Show the position after move (0 to %1, 0 for the start):</translation>
    </message>
    <message>
        <source>显示最后N手手数</source>
        <translation>Number the Last N Moves</translation>
    </message>
    <message>
        <source>显示最后几手的手数（%1 到 %2）：</source>
        <translation>How many of the latest moves to number (%1 to %2):</translation>
    </message>
    <message>
        <source>自动打谱间隔</source>
        <translation>Autoplay Interval</translation>
    </message>
    <message>
        <source>每一手之间的秒数（0.2 到 10）：</source>
        <translation>Seconds between two moves (0.2 to 10):</translation>
    </message>
</context>
<context>
    <name>CRecordFiles</name>
    <message>
        <source>将改动保存到 %1？</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>%1 在打开或上次保存之后已被改动（也许是另一个程序保存了它）。
覆盖它，那些改动就会丢失。</source>
        <translation>%1 has changed since it was opened or last saved (perhaps another program saved it).
Overwriting it loses those changes.</translation>
    </message>
</context>
<context>
    <name>CRecordPanes</name>
    <message>
        <source>开局</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>第%1手</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>%1 / 共%2手 · 下一手：%3%4</source>
        <translation>%1 / %2 moves · Next: %3 %4</translation>
    </message>
    <message>
        <source> · 有注释</source>
        <translation> · Commented</translation>
    </message>
    <message>
        <source>？</source>
        <translation>?</translation>
    </message>
    <message>
        <source>显示的手数、棋谱的总手数与下一手</source>
        <translation>The move shown, the moves in the record and the next move</translation>
    </message>
    <message>
        <source>黑方 vs 白方</source>
        <translation>Black vs White</translation>
    </message>
    <message>
        <source>棋谱还没有保存过（* 表示有未保存的改动）</source>
        <translation>The record has not been saved yet (* marks unsaved changes)</translation>
    </message>
    <message>
        <source> · 变化 %1/%2</source>
        <translation> · Variation %1/%2</translation>
    </message>
</context>
<context>
    <name>CRestoreDialog</name>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>以后再说</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>处理</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>棋谱</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>恢复(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>丢弃(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>以后再说(&amp;L)</source>
        <translation>&amp;Later</translation>
    </message>
    <message>
        <source>全部丢弃</source>
        <translation>Discard All</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CVariationPane</name>
    <message>
        <source>变化</source>
        <translation>Variations</translation>
    </message>
    <message>
        <source>变化树</source>
        <translation>Variation tree</translation>
    </message>
</context>
<context>
    <name>CVariationTreeModel</name>
    <message>
        <source>虚着</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>a move&apos;s colour, then its point</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>当前线路：%1</source>
        <translation>Current line: %1</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>虚着到尾数第8手(&amp;B)	Ctrl+H</source>
        <translation>&amp;Pass to the Next Move Ending in 8	Ctrl+H</translation>
    </message>
    <message>
        <source>虚着到尾数第8手</source>
        <translation>Pass to the next move ending in 8</translation>
    </message>
    <message>
        <source>后退一手(&amp;B)	Ctrl+B</source>
        <translation>&amp;Back One Move	Ctrl+B</translation>
    </message>
    <message>
        <source>后退一手</source>
        <translation>Back one move</translation>
    </message>
    <message>
        <source>后退1手</source>
        <translation>Back 1 move</translation>
    </message>
    <message>
        <source>前进一手(&amp;F)	Ctrl+F</source>
        <translation>&amp;Forward One Move	Ctrl+F</translation>
    </message>
    <message>
        <source>前进一手</source>
        <translation>Forward one move</translation>
    </message>
    <message>
        <source>前进1手</source>
        <translation>Forward 1 move</translation>
    </message>
    <message>
        <source>后退到开局(&amp;S)</source>
        <translation>Back to the &amp;Start</translation>
    </message>
    <message>
        <source>到棋谱还没有落子的开始</source>
        <translation>Go to the start of the record, before any stone</translation>
    </message>
    <message>
        <source>到开局</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>前进到终局(&amp;E)</source>
        <translation>Forward to the &amp;End</translation>
    </message>
    <message>
        <source>前进到棋谱的最后一手</source>
        <translation>Go forward to the last move of the record</translation>
    </message>
    <message>
        <source>到终局</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>虚着Pass(&amp;P)</source>
        <translation>&amp;Pass</translation>
    </message>
    <message>
        <source>Pass 1手/虚着1手</source>
        <translation>Pass one move</translation>
    </message>
    <message>
        <source>虚着Pass</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>显示最后10手手数(&amp;X)</source>
        <translation>Number the Last 1&amp;0 Moves</translation>
    </message>
    <message>
        <source>开启显示最后10手手数模式</source>
        <translation>Number the last 10 moves on the board</translation>
    </message>
    <message>
        <source>显示最后10手手数</source>
        <translation>Number the last 10 moves</translation>
    </message>
    <message>
        <source>显示全部手数(&amp;N)</source>
        <translation>Number &amp;All Moves</translation>
    </message>
    <message>
        <source>开启显示全部手数模式</source>
        <translation>Number every move on the board</translation>
    </message>
    <message>
        <source>显示全部手数</source>
        <translation>Number all moves</translation>
    </message>
    <message>
        <source>显示最后1手手数(&amp;A)</source>
        <translation>Number the Last &amp;One Move</translation>
    </message>
    <message>
        <source>开启显示最后1手手数模式</source>
        <translation>Number the last move on the board</translation>
    </message>
    <message>
        <source>显示最后1手手数</source>
        <translation>Number the last move</translation>
    </message>
    <message>
        <source>定义鼠标右键点删除棋串</source>
        <translation>Make a right click delete a string</translation>
    </message>
    <message>
        <source>定义鼠标右键点击手动删除棋串</source>
        <translation>Right Click Deletes a String</translation>
    </message>
    <message>
        <source>定义鼠标右键点击花棋串加黑星</source>
        <translation>Right Click Puts a Black Star on a Flower String</translation>
    </message>
    <message>
        <source>定义鼠标右键点击花棋串加白星</source>
        <translation>Right Click Puts a White Star on a Flower String</translation>
    </message>
    <message>
        <source>定义鼠标右键点击加黑白星花棋串复原</source>
        <translation>Right Click Restores a Starred Flower String</translation>
    </message>
    <message>
        <source>定义鼠标右键点击手动删除单个棋子</source>
        <translation>Right Click Deletes One Stone</translation>
    </message>
    <message>
        <source>清空花棋串所加黑白星</source>
        <translation>Clear the black and white stars on the flower strings</translation>
    </message>
    <message>
        <source>清空黑白星</source>
        <translation>Clear the Stars</translation>
    </message>
    <message>
        <source>后退十手</source>
        <translation>Back Ten Moves</translation>
    </message>
    <message>
        <source>后退10手</source>
        <translation>Back 10 moves</translation>
    </message>
    <message>
        <source>前进十手</source>
        <translation>Forward Ten Moves</translation>
    </message>
    <message>
        <source>前进10手</source>
        <translation>Forward 10 moves</translation>
    </message>
    <message>
        <source>确定分界手数切换提吃方式</source>
        <translation>Set the move at which the way of capturing switches</translation>
    </message>
    <message>
        <source>不显示手数(&amp;H)</source>
        <translation>&amp;Hide Move Numbers</translation>
    </message>
    <message>
        <source>开启不显示手数模式</source>
        <translation>Show no move numbers on the board</translation>
    </message>
    <message>
        <source>不显示手数</source>
        <translation>Hide move numbers</translation>
    </message>
    <message>
        <source>跳到指定手数(&amp;G)...	Ctrl+G</source>
        <translation>&amp;Go to Move...	Ctrl+G</translation>
    </message>
    <message>
        <source>输入手数，显示走到该手时的局面</source>
        <translation>Enter a move number to show the position after that move</translation>
    </message>
    <message>
        <source>跳到指定手数</source>
        <translation>Go to move</translation>
    </message>
    <message>
        <source>下一注释(&amp;N)	Ctrl+Down</source>
        <translation>&amp;Next Comment	Ctrl+Down</translation>
    </message>
    <message>
        <source>前进到下一个有注释的一手</source>
        <translation>Go forward to the next move with a comment</translation>
    </message>
    <message>
        <source>下一注释</source>
        <translation>Next comment</translation>
    </message>
    <message>
        <source>上一注释(&amp;R)	Ctrl+Up</source>
        <translation>P&amp;revious Comment	Ctrl+Up</translation>
    </message>
    <message>
        <source>后退到上一个有注释的一手</source>
        <translation>Go back to the previous move with a comment</translation>
    </message>
    <message>
        <source>上一注释</source>
        <translation>Previous comment</translation>
    </message>
    <message>
        <source>导出图片(&amp;E)...</source>
        <translation>&amp;Export Picture...</translation>
    </message>
    <message>
        <source>将棋盘按当前显示保存为 PNG 或 SVG 图片</source>
        <translation>Save the board as it is shown as a PNG or SVG picture</translation>
    </message>
    <message>
        <source>导出图片</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>导出文本棋谱(&amp;T)...</source>
        <translation>Export &amp;Text Record...</translation>
    </message>
    <message>
        <source>将整个棋谱保存为可阅读、可编辑的文本（UTF-8）</source>
        <translation>Save the whole record as readable, editable text (UTF-8)</translation>
    </message>
    <message>
        <source>导出文本棋谱</source>
        <translation>Export text record</translation>
    </message>
    <message>
        <source>显示最后N手手数(&amp;M)...</source>
        <translation>Number the Last N &amp;Moves...</translation>
    </message>
    <message>
        <source>开启显示最后N手手数模式，N 由你选定（1 到 99）</source>
        <translation>Number the last N moves on the board, N of your choice (1 to 99)</translation>
    </message>
    <message>
        <source>显示最后N手手数</source>
        <translation>Number the last N moves</translation>
    </message>
    <message>
        <source>自动打谱(&amp;P)	Space</source>
        <translation>Auto&amp;play	Space</translation>
    </message>
    <message>
        <source>从当前一手起自动逐手前进，再按空格、点击或按任意键停止</source>
        <translation>Step forward by itself from the move shown; Space, a click or any key stops it</translation>
    </message>
    <message>
        <source>自动打谱</source>
        <translation>Autoplay</translation>
    </message>
    <message>
        <source>自动打谱间隔(&amp;I)...</source>
        <translation>Autoplay &amp;Interval...</translation>
    </message>
    <message>
        <source>设定自动打谱每一手之间的秒数</source>
        <translation>Set the seconds between two moves of autoplay</translation>
    </message>
    <message>
        <source>自动打谱间隔</source>
        <translation>Autoplay interval</translation>
    </message>
    <message>
        <source>注释窗格(&amp;C)</source>
        <translation>&amp;Comment Pane</translation>
    </message>
    <message>
        <source>显示或隐藏注释窗格，可查看和编辑当前一手的注释</source>
        <translation>Show or hide the comment pane, which shows and edits the comment of the move shown</translation>
    </message>
    <message>
        <source>注释窗格</source>
        <translation>Comment pane</translation>
    </message>
    <message>
        <source>中心坐标 O、A–I、一–九(&amp;C)</source>
        <translation>&amp;Centre Coordinates O, A–I, 一–九</translation>
    </message>
    <message>
        <source>以中心线 O 起算标注棋盘：左、下为 A–I，右、上为一–九</source>
        <translation>Name the points from the centre lines O: A–I to the left and down, 一–九 to the right and up</translation>
    </message>
    <message>
        <source>中心坐标</source>
        <translation>Centre coordinates</translation>
    </message>
    <message>
        <source>标准坐标 A–T、1–19(&amp;S)</source>
        <translation>&amp;Standard Coordinates A–T, 1–19</translation>
    </message>
    <message>
        <source>以字母 A–T（不用 I）自左而右、数字 1–19 自下而上标注棋盘</source>
        <translation>Name the points with the letters A–T (without I) from left to right and the numbers 1–19 from the bottom up</translation>
    </message>
    <message>
        <source>标准坐标</source>
        <translation>Standard coordinates</translation>
    </message>
    <message>
        <source>棋盘光标(&amp;K)	Ctrl+K</source>
        <translation>Board &amp;Cursor	Ctrl+K</translation>
    </message>
    <message>
        <source>用方向键在棋盘上移动光标，Enter 落子，Shift+Enter 用右键工具，Esc 退出</source>
        <translation>Move a cursor on the board with the arrow keys; Enter plays, Shift+Enter applies the right-click tool, Esc leaves</translation>
    </message>
    <message>
        <source>棋盘光标</source>
        <translation>Board cursor</translation>
    </message>
    <message>
        <source>棋局信息(&amp;I)...</source>
        <translation>Game &amp;Information...</translation>
    </message>
    <message>
        <source>编辑黑方、白方、日期、地点、赛事、结果和备注</source>
        <translation>Edit Black, White, the date, place, event, result and note</translation>
    </message>
    <message>
        <source>棋局信息</source>
        <translation>Game information</translation>
    </message>
    <message>
        <source>中文(&amp;Z)</source>
        <translation>中文 (&amp;Chinese)</translation>
    </message>
    <message>
        <source>下次启动时用中文显示菜单、对话框和消息</source>
        <translation>Show the menus, dialogs and messages in Chinese from the next start</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>下次启动时用英文显示菜单、对话框和消息</source>
        <translation>Show the menus, dialogs and messages in English from the next start</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>建立新文档</source>
        <translation>Create a new document</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>打开一个现有文档</source>
        <translation>Open an existing document</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>保存活动文档</source>
        <translation>Save the active document</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存</source>
        <translation>Save the active document under a new name</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>改变打印机及打印选项</source>
        <translation>Change the printer and the printing options</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print setup</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印活动文档</source>
        <translation>Print the active document</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>显示整页</source>
        <translation>Show the whole page</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>打印棋谱(&amp;G)...</source>
        <translation>Print &amp;Figures...</translation>
    </message>
    <message>
        <source>把整个棋谱按每图100手打印成棋谱图，先显示打印预览</source>
        <translation>Print the whole record as figures of 100 moves each, after a print preview</translation>
    </message>
    <message>
        <source>打印棋谱</source>
        <translation>Print figures</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上</source>
        <translation>Copy the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上</source>
        <translation>Cut the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>插入剪贴板内容</source>
        <translation>Insert the clipboard contents</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>撤消最后一步操作</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>撤消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>重做上一步撤消的操作</source>
        <translation>Redo the action last undone</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>关于岚式三色围棋Triq(&amp;A)...</source>
        <translation>&amp;About Triq...</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权</source>
        <translation>Show the program information, version and copyright</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <translation>Quit the application; offers to save the document</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格</source>
        <translation>Switch to the next pane</translation>
    </message>
    <message>
        <source>下一窗格</source>
        <translation>Next pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格</source>
        <translation>Switch back to the previous pane</translation>
    </message>
    <message>
        <source>前一窗格</source>
        <translation>Previous pane</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>显隐工具栏</source>
        <translation>Toggle toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>显隐状态栏</source>
        <translation>Toggle status bar</translation>
    </message>
    <message>
        <source>上一变化(&amp;U)	Up</source>
        <translation>Previo&amp;us Variation	Up</translation>
    </message>
    <message>
        <source>换到同一局面下的上一个变化，显示它的这一手</source>
        <translation>Switch to the previous variation of the same position and show its move</translation>
    </message>
    <message>
        <source>上一变化</source>
        <translation>Previous variation</translation>
    </message>
    <message>
        <source>下一变化(&amp;V)	Down</source>
        <translation>Next &amp;Variation	Down</translation>
    </message>
    <message>
        <source>换到同一局面下的下一个变化，显示它的这一手</source>
        <translation>Switch to the next variation of the same position and show its move</translation>
    </message>
    <message>
        <source>下一变化</source>
        <translation>Next variation</translation>
    </message>
    <message>
        <source>删除此变化(&amp;D)</source>
        <translation>&amp;Delete This Variation</translation>
    </message>
    <message>
        <source>删除从下一手开始的变化及其后的全部着手</source>
        <translation>Delete the variation from the next move on, with all its moves</translation>
    </message>
    <message>
        <source>删除此变化</source>
        <translation>Delete this variation</translation>
    </message>
    <message>
        <source>设为第一变化(&amp;M)</source>
        <translation>&amp;Make First Variation</translation>
    </message>
    <message>
        <source>把从下一手开始的变化排在同一局面的各变化之首</source>
        <translation>Put the variation from the next move first among the variations of this position</translation>
    </message>
    <message>
        <source>设为第一变化</source>
        <translation>Make first variation</translation>
    </message>
    <message>
        <source>变化窗格(&amp;W)</source>
        <translation>Variations &amp;Window</translation>
    </message>
    <message>
        <source>显示或隐藏变化窗格：棋谱的变化树，点击一行转到该处</source>
        <translation>Show or hide the variations pane: the record&apos;s variation tree; click a line to go there</translation>
    </message>
    <message>
        <source>变化窗格</source>
        <translation>Variations pane</translation>
    </message>
    <message>
        <source>显示变化(&amp;B)</source>
        <translation>Show &amp;Branches</translation>
    </message>
    <message>
        <source>在棋盘上用字母 A、B、… 标出其他变化的下一手，点击字母进入该变化</source>
        <translation>Mark the next moves of the other variations with the letters A, B, … on the board; click a letter to enter that variation</translation>
    </message>
    <message>
        <source>显示变化</source>
        <translation>Show variations</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--export 的图片文件名须以 .png 或 .svg 结尾：%1</source>
        <translation>the picture file of --export must end in .png or .svg: %1</translation>
    </message>
    <message>
        <source>--scale 只能是 1、2 或 3：%1</source>
        <translation>--scale must be 1, 2 or 3: %1</translation>
    </message>
    <message>
        <source>--move 需要一个不小于 0 的手数：%1</source>
        <translation>--move needs a move number of 0 or more: %1</translation>
    </message>
    <message>
        <source>--numbers 只能是 none、last、ten 或 all：%1</source>
        <translation>--numbers must be none, last, ten or all: %1</translation>
    </message>
    <message>
        <source>%1 的文件名须以 .pdf 结尾：%2</source>
        <translation>the file of %1 must end in .pdf: %2</translation>
    </message>
    <message>
        <source>--thumbnail 的边长须在 1 到 %1 之间：%2</source>
        <translation>the size of --thumbnail must be from 1 to %1: %2</translation>
    </message>
    <message>
        <source>--lang 只能是 zh 或 en：%1</source>
        <translation>--lang must be zh or en: %1</translation>
    </message>
    <message>
        <source>--convert 需要读入和写出的两个棋谱文件</source>
        <translation>--convert needs the record to read and the record to write</translation>
    </message>
    <message>
        <source>--thumbnail 需要棋谱文件、图片文件和边长三个参数</source>
        <translation>--thumbnail needs three arguments: the record, the picture file and the size</translation>
    </message>
    <message>
        <source>%1 与 %2 不能同时使用</source>
        <translation>%1 and %2 cannot be used together</translation>
    </message>
    <message>
        <source>%1 后面缺少参数</source>
        <translation>%1 needs an argument</translation>
    </message>
    <message>
        <source>只能打开一个棋谱文件</source>
        <translation>only one record file can be opened</translation>
    </message>
    <message>
        <source>--print 需要一个棋谱文件</source>
        <translation>--print needs a record file</translation>
    </message>
    <message>
        <source>%1 需要一个棋谱文件</source>
        <translation>%1 needs a record file</translation>
    </message>
    <message>
        <source>%1 只能与 --export 或 --print-pdf 一起使用</source>
        <translation>%1 can only be used with --export or --print-pdf</translation>
    </message>
    <message>
        <source>--scale 只能与 --export 一起使用</source>
        <translation>--scale can only be used with --export</translation>
    </message>
    <message>
        <source>--export 需要一个棋谱文件</source>
        <translation>--export needs a record file</translation>
    </message>
    <message>
        <source>%1 只能与 --batch 一起使用</source>
        <translation>%1 can only be used with --batch</translation>
    </message>
    <message>
        <source>未知的选项：%1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>triq: %1（triq --help 列出全部选项）
</source>
        <translation>triq: %1 (triq --help lists every option)
</translation>
    </message>
    <message>
        <source>用法：triq [棋谱.tqp ...]
      triq --print 棋谱.tqp
      triq --print-pdf 输出.pdf [--move N] [--numbers none|last|ten|all] 棋谱.tqp
      triq --figures-pdf 输出.pdf 棋谱.tqp
      triq --batch [--restore|--no-restore] [棋谱.tqp]
      triq --export 图片.png|图片.svg [--move N] [--numbers none|last|ten|all]
                   [--scale 1|2|3] 棋谱.tqp
      triq --thumbnail 棋谱.tqp 图片.png 边长
      triq --convert 读入的棋谱 写出的棋谱
      triq --help | --version

岚式三色围棋Triq：三色围棋（黑、白、花）单机打谱程序。

  棋谱.tqp           打开该棋谱；不给出时新建棋谱；给出几个时每个各开一个窗口
  --print 棋谱.tqp   不显示打印对话框，在默认打印机上打印该棋谱的棋盘，然后退出
  --print-pdf 输出.pdf 棋谱.tqp
                     不显示窗口，把棋盘按打印的样子写成一页 PDF 文件
  --figures-pdf 输出.pdf 棋谱.tqp
                     不显示窗口，把整局棋谱按每图100手的棋谱图写成 PDF 文件
  --batch [棋谱.tqp] 批处理：不显示窗口，从标准输入逐行读取命令并执行（命令见下）
  --restore          批处理开始时恢复上次没有正常退出时未保存的棋谱
  --no-restore       批处理开始时删除这些未保存棋谱的恢复记录
  --export 图片      不显示窗口，把棋盘画成图片（PNG 或 SVG，按文件名后缀）后退出
  --move N           图片或 PDF 显示第 N 手时的局面（0 为开局）；不给出时显示最后一手
  --numbers 方式     图片或 PDF 上的手数：none 不显示（默认），last 最后1手，ten 最后10手，
                     all 全部
  --scale N          图片放大为 N 倍（1、2 或 3；默认 1）
  --thumbnail 棋谱.tqp 图片.png 边长
                     不显示窗口，把棋谱的终局画成边长为给定像素的 PNG 缩略图
  --convert 读入 写出 把棋谱转换成写出文件名要求的形式：.txt 为文本棋谱，
                     其他为 .tqp 文件；读入的可以是两种形式中的任一种
  --lang zh|en       用中文或英文显示；不给出时按“查看 → 语言”的选择或系统的语言
  --help, -h         显示本说明
  --version          显示版本号
  --                 其后的参数都是文件名

批处理命令（每行一条；空行和以 # 开头的行不执行）：
  click X Y          在格点 (X, Y) 上按鼠标左键（棋盘上的点为 1 到 19）
  rclick X Y         在格点 (X, Y) 上按鼠标右键，用最近一次选定的右键工具
  command 名称       执行该命令，名称如 ID_PASS、ID_BACK_TEN、ID_RCLICK_BLACK_STAR，
                     也可以是命令号；命令不可用时输出 disabled 名称
  new                新建棋谱
  open 路径          打开棋谱文件
  save 路径          不显示对话框，把棋谱保存为该文件（.txt 为文本棋谱）
  export 路径.png    把棋盘画面写成 PNG 图片
  dump               输出当前状态：手数、最后一手、是否修改、标题、显示与规则棋盘
  消息框的文字输出为 message 文字；询问保存的对话框答“否”。

退出状态：0 成功；1 文件无法读取或写入、打印失败；2 参数有误。
</source>
        <translation>Usage: triq [RECORD.tqp ...]
       triq --print RECORD.tqp
       triq --print-pdf OUT.pdf [--move N] [--numbers none|last|ten|all] RECORD.tqp
       triq --figures-pdf OUT.pdf RECORD.tqp
       triq --batch [--restore|--no-restore] [RECORD.tqp]
       triq --export PICTURE.png|PICTURE.svg [--move N] [--numbers none|last|ten|all]
                    [--scale 1|2|3] RECORD.tqp
       triq --thumbnail RECORD.tqp PICTURE.png SIZE
       triq --convert IN OUT
       triq --help | --version

Triq: a record editor for Lan-style three-colour Go (black, white and flower).

  RECORD.tqp         open the record; without one, start a new record; with several,
                     open each in a window of its own
  --print RECORD.tqp print the record&apos;s board on the default printer without a print
                     dialog, then quit
  --print-pdf OUT.pdf RECORD.tqp
                     without a window, write the board as printed into a one-page PDF
  --figures-pdf OUT.pdf RECORD.tqp
                     without a window, write the whole record as figures of 100 moves
                     each into a PDF
  --batch [RECORD.tqp]
                     batch mode: without a window, read commands line by line from the
                     standard input and carry them out (the commands are below)
  --restore          at the start of the batch mode, restore the records left unsaved
                     when Triq last did not end normally
  --no-restore       at the start of the batch mode, delete the recovery files of those
                     records
  --export PICTURE   without a window, draw the board as a picture (PNG or SVG, by the
                     file name&apos;s ending), then quit
  --move N           the picture or PDF shows the position after move N (0 for the
                     start); without it, after the last move
  --numbers MODE     the move numbers on the picture or PDF: none (the default), last
                     the last move, ten the last 10 moves, all every move
  --scale N          the picture at N times the size (1, 2 or 3; 1 by default)
  --thumbnail RECORD.tqp PICTURE.png SIZE
                     without a window, draw the record&apos;s final position as a PNG
                     thumbnail of SIZE by SIZE pixels
  --convert IN OUT   convert the record to the form OUT&apos;s name asks for: .txt for the
                     text form, a .tqp file for any other; IN may be either form
  --lang zh|en       speak Chinese or English; without it, the choice of View → Language
                     or the system&apos;s language
  --help, -h         show this help
  --version          show the version
  --                 every argument after it is a file name

Batch commands (one a line; empty lines and lines starting with # are skipped):
  click X Y          left-click the point (X, Y) (the board&apos;s points are 1 to 19)
  rclick X Y         right-click the point (X, Y) with the right-click tool last chosen
  command NAME       run the command NAME, such as ID_PASS, ID_BACK_TEN or
                     ID_RCLICK_BLACK_STAR, or its number; prints disabled NAME when the
                     command is not available
  new                start a new record
  open PATH          open a record file
  save PATH          save the record as that file without a dialog (.txt for the text
                     form)
  export PATH.png    write the board as a PNG picture
  dump               print the state: the move number, the last move, whether modified,
                     the title, and the display and rule boards
  A message box&apos;s text is printed as message TEXT; a question whether to save is
  answered No. The batch mode speaks Chinese in every language.

Exit status: 0 success; 1 a file could not be read or written, or printing failed;
2 bad arguments.
</translation>
    </message>
</context>
<context>
    <name>ConvertJob</name>
    <message>
        <source>triq: --convert 的两个文件是同一个文件：%1</source>
        <translation>triq: the two files of --convert are the same file: %1</translation>
    </message>
    <message>
        <source>triq: 内存不足，无法转换：%1</source>
        <translation>triq: not enough memory to convert: %1</translation>
    </message>
    <message>
        <source>triq: 转换的结果无法再打开，没有写入：%1</source>
        <translation>triq: the converted record would not open again, so it was not written: %1</translation>
    </message>
    <message>
        <source>无法写入</source>
        <translation>cannot write</translation>
    </message>
</context>
<context>
    <name>ExportJob</name>
    <message>
        <source>无法写入图片</source>
        <translation>cannot write the picture</translation>
    </message>
</context>
<context>
    <name>FigurePainter</name>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;</source>
        <translation>    </translation>
    </message>
    <message>
        <source>黑方：</source>
        <translation>Black: </translation>
    </message>
    <message>
        <source>白方：</source>
        <translation>White: </translation>
    </message>
    <message>
        <source>日期：</source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>地点：</source>
        <translation>Place: </translation>
    </message>
    <message>
        <source>赛事：</source>
        <translation>Event: </translation>
    </message>
    <message>
        <source>结果：</source>
        <translation>Result: </translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Note: </translation>
    </message>
    <message>
        <source>注释：</source>
        <translation>Comment: </translation>
    </message>
    <message>
        <source>%1：</source>
        <translation>%1: </translation>
    </message>
</context>
<context>
    <name>FigurePlan</name>
    <message>
        <source>%1至%2 虚着</source>
        <translation>%1 to %2 pass</translation>
    </message>
    <message>
        <source>%1 虚着</source>
        <translation>%1 pass</translation>
    </message>
    <message>
        <source>第%1谱（第%2手）</source>
        <translation>Figure %1 (moves %2)</translation>
    </message>
    <message>
        <source>变化图 %1（续）：第%2手起</source>
        <translation>Variation figure %1 (continued): from move %2</translation>
    </message>
    <message>
        <source>变化图 %1：第%2手起</source>
        <translation>Variation figure %1: from move %2</translation>
    </message>
</context>
<context>
    <name>FileReason</name>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>磁盘配额已用完</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>文件超出了允许的大小</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>文件名过长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>文件系统只读</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>目标是文件夹</source>
        <translation>the target is a folder</translation>
    </message>
    <message>
        <source>符号链接过多</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>读写错误</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>系统错误：</source>
        <translation>system error: </translation>
    </message>
    <message>
        <source>文件夹不可写，直接改写文件时出错：</source>
        <translation>the folder is not writable, and rewriting the file in place failed: </translation>
    </message>
    <message>
        <source>文件在保存时被替换了</source>
        <translation>the file was replaced while it was saved</translation>
    </message>
    <message>
        <source>没有文件名</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>目标不是普通文件</source>
        <translation>the target is not a regular file</translation>
    </message>
    <message>
        <source>文件不可写</source>
        <translation>the file is not writable</translation>
    </message>
    <message>
        <source>文件夹不可写</source>
        <translation>the folder is not writable</translation>
    </message>
    <message>
        <source>是符号链接</source>
        <translation>is a symbolic link</translation>
    </message>
    <message>
        <source>不是文件夹</source>
        <translation>is not a folder</translation>
    </message>
    <message>
        <source>属于另一个用户</source>
        <translation>belongs to another user</translation>
    </message>
    <message>
        <source>打开时被换掉了</source>
        <translation>was replaced while it was opened</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>triq: %1：%2</source>
        <translation>triq: %1: %2</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>GameInfo</name>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白方</source>
        <translation>White</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>地点</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>赛事</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>HeadlessPrint</name>
    <message>
        <source>triq: 无法启动打印作业：没有可用的打印机。</source>
        <translation>triq: the print job could not be started: no printer is available.</translation>
    </message>
    <message>
        <source>triq: 无法启动打印作业。</source>
        <translation>triq: the print job could not be started.</translation>
    </message>
    <message>
        <source>triq: 棋谱没有着手，没有可印的棋谱图：%1</source>
        <translation>triq: the record has no moves, so there are no figures to print: %1</translation>
    </message>
    <message>
        <source>triq: 无法写入 PDF 文件：%1</source>
        <translation>triq: cannot write the PDF file: %1</translation>
    </message>
    <message>
        <source>triq: 无法启动打印作业：%1</source>
        <translation>triq: the print job could not be started: %1</translation>
    </message>
</context>
<context>
    <name>LeftRecovery</name>
    <message>
        <source>%1（已损坏，无法恢复，最后改动于 %2）</source>
        <translation>%1 (damaged, cannot be restored, last changed %2)</translation>
    </message>
    <message>
        <source>%1（%2 手，最后改动于 %3）</source>
        <translation>%1 (%2 moves, last changed %3)</translation>
    </message>
    <message>
        <source>（已损坏：只读出了 %1 手，记载 %2 手）</source>
        <translation> (damaged: only %1 of %2 moves could be read)</translation>
    </message>
    <message>
        <source>（已损坏：最后的改动未能读出）</source>
        <translation> (damaged: the last changes could not be read)</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>虚着(&amp;X)</source>
        <translation>Pa&amp;ss</translation>
    </message>
    <message>
        <source>打谱(&amp;D)</source>
        <translation>&amp;Replay</translation>
    </message>
    <message>
        <source>摆花子(&amp;B)</source>
        <translation>F&amp;lowers</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>坐标(&amp;O)</source>
        <translation>Coor&amp;dinates</translation>
    </message>
    <message>
        <source>右键工具(&amp;T)</source>
        <translation>Right-Click &amp;Tool</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>triq: %1 的两个文件是同一个文件：%2</source>
        <translation>triq: the two files of %1 are the same file: %2</translation>
    </message>
    <message>
        <source>triq: %1 的输出不是普通文件：%2</source>
        <translation>triq: the output of %1 is not a regular file: %2</translation>
    </message>
</context>
<context>
    <name>PicturesExport</name>
    <message>
        <source>目标不是普通文件</source>
        <translation>the target is not a regular file</translation>
    </message>
    <message>
        <source>图片文件名须以 .png 或 .svg 结尾。</source>
        <translation>The picture file name must end in .png or .svg.</translation>
    </message>
    <message>
        <source>导出图片失败。</source>
        <translation>Exporting the picture failed.</translation>
    </message>
</context>
<context>
    <name>PrintSupport</name>
    <message>
        <source>打印模块与本程序的版本不符：</source>
        <translation>the printing module does not match this program&apos;s version: </translation>
    </message>
    <message>
        <source>找不到打印模块：</source>
        <translation>the printing module was not found: </translation>
    </message>
</context>
<context>
    <name>RecordDrop</name>
    <message>
        <source>一次只能打开一个棋谱文件。</source>
        <translation>Only one record file can be opened at a time.</translation>
    </message>
    <message>
        <source>不能打开“%1”：只能打开 .tqp 或 .txt 棋谱文件。</source>
        <translation>Cannot open “%1”: only .tqp and .txt record files can be opened.</translation>
    </message>
</context>
<context>
    <name>RecordMessages</name>
    <message>
        <source>非预期的文件格式。</source>
        <translation>Unexpected file format.</translation>
    </message>
    <message>
        <source>文本棋谱有误：%1。</source>
        <translation>The text record has a fault: %1.</translation>
    </message>
    <message>
        <source>文件已损坏：只读出了 %1 手（文件记载 %2 手）。</source>
        <translation>The file is damaged: only %1 of its %2 moves could be read.</translation>
    </message>
    <message>
        <source>附加信息已损坏，已忽略。</source>
        <translation>The additional information is damaged and was ignored.</translation>
    </message>
    <message>
        <source>打开文档失败。</source>
        <translation>Failed to open the document.</translation>
    </message>
    <message>
        <source>保存文档失败。</source>
        <translation>Failed to save the document.</translation>
    </message>
</context>
<context>
    <name>RecordOpen</name>
    <message>
        <source>triq: %1：%2</source>
        <translation>triq: %1: %2</translation>
    </message>
    <message>
        <source>triq: --move %1 超出了棋谱：%2 只有 %3 手
</source>
        <translation>triq: --move %1 is beyond the record: %2 has only %3 moves
</translation>
    </message>
</context>
<context>
    <name>RecoveryOffer</name>
    <message>
        <source>Triq 上次没有正常退出，留下了 %1 份未保存的棋谱。

恢复的棋谱作为未保存的新棋谱打开，第一次保存时可选择文件名；选“丢弃”将删除其恢复记录，选“以后再说”则下次启动时再问。</source>
        <translation>Triq did not end normally last time and left %1 unsaved record(s).

A restored record opens as a new, unsaved record, whose file name you choose when you first save it; “Discard” deletes its recovery file, and “Later” asks again at the next start.</translation>
    </message>
</context>
<context>
    <name>Stone</name>
    <message>
        <source>黑</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>华</source>
        <translation>Flower</translation>
    </message>
    <message>
        <source>花</source>
        <translation>Flower</translation>
    </message>
</context>
<context>
    <name>TextExport</name>
    <message>
        <source>导出文本棋谱失败。</source>
        <translation>Exporting the text record failed.</translation>
    </message>
</context>
<context>
    <name>TextRecord</name>
    <message>
        <source>文本过长</source>
        <translation>the text is too long</translation>
    </message>
    <message>
        <source>应为“%1”</source>
        <translation>expected “%1”</translation>
    </message>
    <message>
        <source>应为第 %1 手；棋局信息只能写在着手之前</source>
        <translation>expected move %1; the game information must come before the moves</translation>
    </message>
    <message>
        <source>应为“键：值”（黑方、白方、日期、地点、赛事、结果、备注或评论）或一手棋</source>
        <translation>expected “key: value” (黑方, 白方, 日期, 地点, 赛事, 结果, 备注 or 评论) or a move</translation>
    </message>
    <message>
        <source>“%1”已经给出过一次</source>
        <translation>“%1” was already given</translation>
    </message>
    <message>
        <source>“%1”过长（至多 1 MB）</source>
        <translation>“%1” is too long (1 MB at most)</translation>
    </message>
    <message>
        <source>未知的键“%1”；应为黑方、白方、日期、地点、赛事、结果、备注或评论</source>
        <translation>unknown key “%1”; expected 黑方, 白方, 日期, 地点, 赛事, 结果, 备注 or 评论</translation>
    </message>
    <message>
        <source>应为“(手数)”行；着手须写在它们之前</source>
        <translation>expected a “(move number)” line; the moves must come before those lines</translation>
    </message>
    <message>
        <source>应为第 %1 手，而不是“%2”</source>
        <translation>expected move %1, not “%2”</translation>
    </message>
    <message>
        <source>应为第 %1 手的颜色“%2”，而不是“%3”</source>
        <translation>expected the colour “%2” of move %1, not “%3”</translation>
    </message>
    <message>
        <source>%1 与 %2 不是同一点</source>
        <translation>%1 and %2 are not the same point</translation>
    </message>
    <message>
        <source>应为第 %1 手的着点（如 F六 4,4）或“虚着”，而不是“%2”</source>
        <translation>expected the point of move %1 (such as F六 4,4) or “虚着”, not “%2”</translation>
    </message>
    <message>
        <source>应为“(手数)”，而不是“%1”</source>
        <translation>expected “(move number)”, not “%1”</translation>
    </message>
    <message>
        <source>第 %1 手的星和评论应写在它那一行</source>
        <translation>the stars and comment of move %1 belong on its own line</translation>
    </message>
    <message>
        <source>应为星的记号（黑x,y、白x,y 或 花x,y），而不是“%1”</source>
        <translation>expected a star mark (黑x,y, 白x,y or 花x,y), not “%1”</translation>
    </message>
    <message>
        <source>第 %1 手的星已经给出过一次</source>
        <translation>the stars of move %1 were already given</translation>
    </message>
    <message>
        <source>应为“星”、“#”或行尾，而不是“%1”</source>
        <translation>expected “星”, “#” or the end of the line, not “%1”</translation>
    </message>
    <message>
        <source>应为“星”或“#”</source>
        <translation>expected “星” or “#”</translation>
    </message>
    <message>
        <source>全局的评论应写作“评论：”</source>
        <translation>the comment on the whole game is written as “评论：”</translation>
    </message>
    <message>
        <source>“评论”已经给出过一次</source>
        <translation>“评论” was already given</translation>
    </message>
    <message>
        <source>评论过长（至多 1 MB）</source>
        <translation>the comment is too long (1 MB at most)</translation>
    </message>
    <message>
        <source>“星序”已经给出过一次</source>
        <translation>“星序” was already given</translation>
    </message>
    <message>
        <source>“星序”应为手数，而不是“%1”</source>
        <translation>“星序” expects move numbers, not “%1”</translation>
    </message>
    <message>
        <source>“附加块”应为四个字节的类型和十六进制的内容</source>
        <translation>“附加块” expects a four-byte type and hexadecimal contents</translation>
    </message>
    <message>
        <source>“附加块”不能是 %1，它的内容有自己的写法</source>
        <translation>“附加块” cannot be %1, whose contents are written in their own way</translation>
    </message>
    <message>
        <source>“星序”应把有星的每一手各列一次</source>
        <translation>“星序” must list every move with stars once</translation>
    </message>
    <message>
        <source>反斜杠后应为 \、n、r 或 xHH</source>
        <translation>a backslash must be followed by \, n, r or xHH</translation>
    </message>
    <message>
        <source>第 %1 行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>应为“变化”行；变化须写在最后</source>
        <translation>expected a “变化” line; the variations come last</translation>
    </message>
    <message>
        <source>应为变化 %1，而不是“%2”</source>
        <translation>expected variation %1, not “%2”</translation>
    </message>
    <message>
        <source>应为“第N手”（棋谱中的一手）或“接J”（前面的变化），而不是“%1”</source>
        <translation>expected “第N手” (a move of the record) or “接J” (an earlier variation), not “%1”</translation>
    </message>
    <message>
        <source>“星”后应为星的记号</source>
        <translation>expected star marks after “星”</translation>
    </message>
    <message>
        <source>变化与棋谱不合（%1）</source>
        <translation>the variations do not fit the record (%1)</translation>
    </message>
</context>
<context>
    <name>Thumbnail</name>
    <message>
        <source>triq: 缩略图未能在 %1 毫秒内完成：%2</source>
        <translation>triq: the thumbnail was not done within %1 ms: %2</translation>
    </message>
    <message>
        <source>无法写入缩略图</source>
        <translation>cannot write the thumbnail</translation>
    </message>
</context>
<context>
    <name>Web</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Triq 打谱</source>
        <translation>Triq record editor</translation>
    </message>
    <message>
        <source>注释（全局）</source>
        <translation>Comment (whole game)</translation>
    </message>
    <message>
        <source>注释（第%1手）</source>
        <translation>Comment (move %1)</translation>
    </message>
    <message>
        <source>自动打谱间隔</source>
        <translation>Autoplay Interval</translation>
    </message>
    <message>
        <source>每一手之间的秒数（0.2 到 10）：</source>
        <translation>Seconds between two moves (0.2 to 10):</translation>
    </message>
    <message>
        <source>跳到指定手数</source>
        <translation>Go to Move</translation>
    </message>
    <message>
        <source>显示第几手时的局面（0 到 %1，0 为开局）：</source>
        <translation>Show the position after move (0 to %1, 0 for the start):</translation>
    </message>
    <message>
        <source>显示最后N手手数</source>
        <translation>Number the last N moves</translation>
    </message>
    <message>
        <source>显示最后几手的手数（%1 到 %2）：</source>
        <translation>How many of the latest moves to number (%1 to %2):</translation>
    </message>
    <message>
        <source>在此输入注释</source>
        <translation>Type a comment here</translation>
    </message>
    <message>
        <source>将改动保存到 %1？</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Triq 棋谱</source>
        <translation>Triq record</translation>
    </message>
    <message>
        <source>文本棋谱</source>
        <translation>Text records</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>文件名：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>一次只能打开一个棋谱文件。</source>
        <translation>Only one record file can be opened at a time.</translation>
    </message>
    <message>
        <source>浏览器的存储已满或不能使用（例如隐私模式）：改动不会自动保留，请及时保存。</source>
        <translation>The browser&apos;s storage is full or cannot be used (in private browsing, for example): changes are not kept by themselves, so save in good time.</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Triq 上次没有正常退出，留下了 %1 份未保存的棋谱。

恢复的棋谱作为未保存的新棋谱打开，第一次保存时可选择文件名；选“丢弃”将删除其恢复记录，选“以后再说”则下次启动时再问。</source>
        <translation>Triq did not end normally last time and left %1 unsaved record(s).

A restored record opens as a new, unsaved record, whose file name you choose when you first save it; “Discard” deletes its recovery file, and “Later” asks again at the next start.</translation>
    </message>
    <message>
        <source>以后再说</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>第%1手</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>本手 %1/%2</source>
        <translation>This move %1/%2</translation>
    </message>
    <message>
        <source>变化 %1/%2</source>
        <translation>Variation %1/%2</translation>
    </message>
    <message>
        <source>……（共 %1 行）</source>
        <translation>… (%1 lines in all)</translation>
    </message>
    <message>
        <source>确实要删除此变化吗？它共有 %1 手，删除后可以撤消。</source>
        <translation>Delete this variation? It has %1 moves; the deletion can be undone.</translation>
    </message>
    <message>
        <source>变化</source>
        <translation>Variations</translation>
    </message>
    <message>
        <source>棋局信息</source>
        <translation>Game information</translation>
    </message>
    <message>
        <source>打开文档失败：只能打开本页所在网站上的棋谱。</source>
        <translation>Failed to open the document: only records on this page&apos;s own site can be opened.</translation>
    </message>
    <message>
        <source>跳到</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>第 %1 手</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>第 %1 手，共 %2 手</source>
        <translation>Move %1 of %2</translation>
    </message>
    <message>
        <source>打开棋谱…</source>
        <translation>Open a record…</translation>
    </message>
    <message>
        <source>选择或拖入一个棋谱文件（.tqp 或文本棋谱 .txt）；文件只在本机浏览器中读取，不会上传。</source>
        <translation>Choose or drop a record file (.tqp, or a text record .txt); the file is read in this browser only and never uploaded.</translation>
    </message>
    <message>
        <source>棋盘</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Move number</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>Menus</translation>
    </message>
    <message>
        <source> · 变化 %1/%2</source>
        <translation> · Variation %1/%2</translation>
    </message>
</context>
</TS>
