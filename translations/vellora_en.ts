<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>Vellora</name>
    <message>
        <source>ヴェローラ</source>
        <translation>Vellora</translation>
    </message>
    <message>
        <source>予期しないエラーが発生しました。</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <source>ヴェローラはすでに起動しています。
起動中のウィンドウをお使いください。</source>
        <translation>Vellora is already running.
Please use its open window.</translation>
    </message>
    <message>
        <source>画像ファイル「%1」を読み込めません。
%2</source>
        <translation>Cannot read the picture file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>この環境 (Wayland) では、ウィンドウを常に手前に表示できません</source>
        <translation>This desktop (Wayland) cannot keep the window on top</translation>
    </message>
    <message>
        <source>ヘルプを開くブラウザーが見つかりませんでした。
ヘルプのファイル:
%1</source>
        <translation>No browser was found to open the help.
The help file:
%1</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>メニューへ戻ります。よろしいですか？</source>
        <translation>Do you want to return to the menu?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>ゲーム目標達成!!!

｢最後まで遊んでくれてありがとう!!!｣

メニューへ戻りますよ。</source>
        <translation>Goal reached!!!

&quot;Thank you for playing to the end!!!&quot;

Returning to the menu.</translation>
    </message>
    <message>
        <source>ゲーム目標達成!!!</source>
        <translation>Goal reached!!!</translation>
    </message>
    <message>
        <source>ゲームオーバー!!!

｢次回にチャレンジ!｣

メニューへ戻りますよ。</source>
        <translation>Game over!!!

&quot;Try again next time!&quot;

Returning to the menu.</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>前回の結果: 通常 %lldG  BIG %lld (%s)  REG %lld (%s)
</source>
        <translation>Last visit: normal %lldG  BIG %lld (%s)  REG %lld (%s)
</translation>
    </message>
    <message>
        <source>投入 %lld枚  払出 %lld枚  機械割 %s  差枚 %+lld
</source>
        <translation>In %lld  out %lld  payout rate %s  difference %+lld
</translation>
    </message>
    <message>
        <source>設定は %d でした (推測 %.1f%%)  推測の最有力: 設定 %d (%.1f%%)
</source>
        <translation>The setting was %d (estimate %.1f%%)  likeliest: setting %d (%.1f%%)
</translation>
    </message>
    <message>
        <source>ゲームを終了しますか？</source>
        <translation>Do you want to quit the game?</translation>
    </message>
    <message>
        <source>登録を削除しますか？</source>
        <translation>Do you want to delete this player?</translation>
    </message>
    <message>
        <source>もう一度遊ぶには｢登録削除｣で削除してから、名前を登録し直してください。</source>
        <translation>To play again, delete the player with &quot;Delete&quot; and register the name again.</translation>
    </message>
    <message>
        <source>ファイル %1 を読み込めませんでした。</source>
        <translation>Could not read the file %1.</translation>
    </message>
    <message>
        <source>ファイル %1 に書き込めませんでした。</source>
        <translation>Could not write the file %1.</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>コインが3枚未満のため、ゲームを開始できません。</source>
        <translation>Fewer than 3 coins left: the game cannot start.</translation>
    </message>
    <message>
        <source>コインが目標の99999枚に達したため、ゲームを開始できません。</source>
        <translation>The goal of 99999 coins is reached: the game cannot start.</translation>
    </message>
    <message>
        <source>プレー数が上限の99999ゲームに達したため、ゲームを開始できません。</source>
        <translation>The limit of 99999 games is reached: the game cannot start.</translation>
    </message>
    <message>
        <source>回数が上限の999回に達したため、ゲームを開始できません。</source>
        <translation>The limit of 999 visits is reached: the game cannot start.</translation>
    </message>
    <message>
        <source>このプレーヤーの遊技履歴 (%1回分) を残しますか？
｢いいえ｣を選ぶと履歴も削除します。</source>
        <translation>Keep this player&apos;s visit history (%1 visits)?
Choose &quot;No&quot; to delete the history too.</translation>
    </message>
    <message>
        <source>メニュー (ぱちすろ&quot;ヴェローラ&quot; Version 2.2)</source>
        <translation>Menu (pachislot &quot;Vellora&quot; Version 2.2)</translation>
    </message>
    <message>
        <source>ヴェローラ (%1枚)%2</source>
        <translation>Vellora (%1 coins)%2</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>PERFORMANCEの作成</source>
        <translation>Creating the PERFORMANCE</translation>
    </message>
    <message>
        <source>PERFORMANCEの初期設定</source>
        <translation>Setting up the PERFORMANCE</translation>
    </message>
    <message>
        <source>SEGMENT(ファイル)の作成</source>
        <translation>Creating a SEGMENT (file)</translation>
    </message>
    <message>
        <source>WAVE演奏</source>
        <translation>Playing a WAVE</translation>
    </message>
    <message>
        <source>自動実行 (A)</source>
        <translation>Auto play (A)</translation>
    </message>
    <message>
        <source>マウスの順押し補助 (S)</source>
        <translation>Mouse order assist (S)</translation>
    </message>
    <message>
        <source>サウンドを鳴らす (D)</source>
        <translation>Sound on (D)</translation>
    </message>
    <message>
        <source>全画面表示 (F)</source>
        <translation>Full screen (F)</translation>
    </message>
    <message>
        <source>常に手前表示 (G)</source>
        <translation>Stay on top (G)</translation>
    </message>
    <message>
        <source>最小化 (H)</source>
        <translation>Minimize (H)</translation>
    </message>
    <message>
        <source>ゲーム解説を見る (F1)</source>
        <translation>How to play (F1)</translation>
    </message>
    <message>
        <source>データカウンター (C)</source>
        <translation>Data counter (C)</translation>
    </message>
    <message>
        <source>ゲーム終了 (ESC)</source>
        <translation>End game (ESC)</translation>
    </message>
    <message>
        <source>***** キーの説明 *****</source>
        <translation>***** Keys *****</translation>
    </message>
    <message>
        <source>回転スタート (SPACE)</source>
        <translation>Spin (SPACE)</translation>
    </message>
    <message>
        <source>左ストップ (B)</source>
        <translation>Left stop (B)</translation>
    </message>
    <message>
        <source>中ストップ (N)</source>
        <translation>Middle stop (N)</translation>
    </message>
    <message>
        <source>右ストップ (M)</source>
        <translation>Right stop (M)</translation>
    </message>
    <message>
        <source>ウィンドウ開閉 (V)</source>
        <translation>Show/hide window (V)</translation>
    </message>
    <message>
        <source>（この環境では使えません）</source>
        <translation> (not available here)</translation>
    </message>
    <message>
        <source>ぱちすろ ”ヴェローラ” Ver. 2.2</source>
        <translation>Pachislot &quot;Vellora&quot; Ver. 2.2</translation>
    </message>
    <message>
        <source>前提: 自動実行</source>
        <translation>if auto play</translation>
    </message>
    <message>
        <source>前提: ランダム押し</source>
        <translation>if random timing</translation>
    </message>
    <message>
        <source>遊技中</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>遊技終了</source>
        <translation>Visit ended</translation>
    </message>
    <message>
        <source>総ゲーム数</source>
        <translation>Total games</translation>
    </message>
    <message>
        <source>終了時計数</source>
        <translation>At end</translation>
    </message>
    <message>
        <source>現在ゲーム数</source>
        <translation>Since bonus</translation>
    </message>
    <message>
        <source>合成</source>
        <translation>Combined</translation>
    </message>
    <message>
        <source>投入枚数</source>
        <translation>Coins in</translation>
    </message>
    <message>
        <source>払出枚数</source>
        <translation>Coins out</translation>
    </message>
    <message>
        <source>機械割</source>
        <translation>Payout rate</translation>
    </message>
    <message>
        <source>差枚 </source>
        <translation>Diff </translation>
    </message>
    <message>
        <source>消化中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>枚</source>
        <translation> coins</translation>
    </message>
    <message>
        <source>データカウンター </source>
        <translation>Data counter </translation>
    </message>
    <message>
        <source>ボーナス履歴</source>
        <translation>Bonus history</translation>
    </message>
    <message>
        <source>設定推測 </source>
        <translation>Estimate </translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Set </translation>
    </message>
    <message>
        <source>計算中</source>
        <translation>Computing</translation>
    </message>
    <message>
        <source>期待機械割 </source>
        <translation>Expected payout rate </translation>
    </message>
    <message>
        <source>データカウンター</source>
        <translation>Data counter</translation>
    </message>
    <message>
        <source>ゲーム数 / 獲得枚数</source>
        <translation>Games / coins won</translation>
    </message>
    <message>
        <source>設定推測</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>期待機械割</source>
        <translation>Expected rate</translation>
    </message>
    <message>
        <source>ベル</source>
        <translation>Bell</translation>
    </message>
    <message>
        <source>スイカ</source>
        <translation>Melon</translation>
    </message>
    <message>
        <source>プラム</source>
        <translation>Plum</translation>
    </message>
    <message>
        <source>チェリー</source>
        <translation>Cherry</translation>
    </message>
    <message>
        <source>リプレイ</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>小役カウンター</source>
        <translation>Small win counter</translation>
    </message>
    <message>
        <source> 設定1〜6 </source>
        <translation> settings 1-6 </translation>
    </message>
    <message>
        <source>〜</source>
        <translation>-</translation>
    </message>
    <message>
        <source>設定推測 全情報</source>
        <translation>Setting estimate, all evidence</translation>
    </message>
    <message>
        <source>差枚数 </source>
        <translation>Difference </translation>
    </message>
    <message>
        <source> 予想10〜90% </source>
        <translation> outlook 10-90% </translation>
    </message>
    <message>
        <source>次の1000G: プラス p = </source>
        <translation>Next 1000G: ahead p = </translation>
    </message>
    <message>
        <source> 中央値 </source>
        <translation> median </translation>
    </message>
    <message>
        <source>次の1000G: 計算中</source>
        <translation>Next 1000G: computing</translation>
    </message>
    <message>
        <source>設定1〜6</source>
        <translation>Settings 1-6</translation>
    </message>
    <message>
        <source>設定推測（全情報）</source>
        <translation>Setting estimate (all evidence)</translation>
    </message>
    <message>
        <source>差枚数と予想 10〜90%</source>
        <translation>Difference and outlook 10-90%</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>End</translation>
    </message>
    <message>
        <source>通常G</source>
        <translation>Normal G</translation>
    </message>
    <message>
        <source>投入</source>
        <translation>In</translation>
    </message>
    <message>
        <source>払出</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>機械割%</source>
        <translation>Payout %</translation>
    </message>
    <message>
        <source>差枚</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>終わり方</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>推測最有力</source>
        <translation>Likeliest</translation>
    </message>
    <message>
        <source>設定の推測%</source>
        <translation>Estimate %</translation>
    </message>
    <message>
        <source>メニューへ</source>
        <translation>To the menu</translation>
    </message>
    <message>
        <source>目標達成</source>
        <translation>Goal reached</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Ended by a signal</translation>
    </message>
    <message>
        <source>セッション終了</source>
        <translation>Session ended</translation>
    </message>
    <message>
        <source>まだ記録がありません</source>
        <translation>No visits recorded yet</translation>
    </message>
    <message>
        <source>来店ごとの差枚 (古い順, %1回)</source>
        <translation>Difference per visit (oldest first, %1 visits)</translation>
    </message>
    <message>
        <source>一覧</source>
        <translation>List</translation>
    </message>
    <message>
        <source>差枚グラフ</source>
        <translation>Difference graph</translation>
    </message>
    <message>
        <source>推測の確率</source>
        <translation>Estimated probability</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>推測の平均</source>
        <translation>Mean estimate</translation>
    </message>
    <message>
        <source>実際の設定だった割合</source>
        <translation>Share that was the real setting</translation>
    </message>
    <message>
        <source>推測の検証</source>
        <translation>Estimate check</translation>
    </message>
    <message>
        <source>CSV出力...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>遊技履歴 - %1 %2</source>
        <translation>Visit history - %1 %2</translation>
    </message>
    <message>
        <source>遊技履歴のデータベースを開けませんでした。</source>
        <translation>Could not open the visit history database.</translation>
    </message>
    <message>
        <source>来店 %1回   通常 %2G   BIG %3   REG %4   投入 %5枚   払出 %6枚   機械割 %7   差枚 %8</source>
        <translation>Visits %1   normal %2G   BIG %3   REG %4   in %5   out %6   payout rate %7   difference %8</translation>
    </message>
    <message>
        <source>推測の検証は%1回以上の来店で表示します (現在 %2回)。</source>
        <translation>The estimate check shows after %1 visits or more (now %2).</translation>
    </message>
    <message>
        <source>最有力と推測した設定が実際の設定だった来店: %1 / %2回 (%3)
下の表は、推測が各設定に付けた確率を10%刻みに分け、その確率を付けた設定が実際の設定だった割合と並べたものです。両者が近いほど推測は当てになります。</source>
        <translation>Visits where the likeliest estimated setting was the real one: %1 / %2 (%3)
The table groups the probabilities the estimate gave each setting in steps of 10% and sets beside them how often that setting was the real one. The closer the two, the more the estimate can be trusted.</translation>
    </message>
    <message>
        <source>CSV出力</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>ファイル %1 に書き込めませんでした。
%2</source>
        <translation>Could not write the file %1.
%2</translation>
    </message>
    <message>
        <source>選択</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>プレーヤー名</source>
        <translation>Player name</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Visits</translation>
    </message>
    <message>
        <source>コイン</source>
        <translation>Coins</translation>
    </message>
    <message>
        <source>プレー数</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>前回設定</source>
        <translation>Last set.</translation>
    </message>
    <message>
        <source>｢選択｣をクリックか↑↓でプレーヤーを選択してください。
名前入力は｢ENTER｣で決定。
｢登録削除｣ボタンを押すか｢DEL｣でクリアーします。
ゲームは｢ゲーム開始｣ボタンを押すか｢SPACE｣で開始。</source>
        <translation>Click &quot;Pick&quot; or use ↑↓ to choose a player.
Press ENTER to confirm a name.
Press &quot;Delete&quot; or DEL to clear a player.
Press &quot;Start&quot; or SPACE to start the game.</translation>
    </message>
    <message>
        <source>ゲーム開始 (SPACE)</source>
        <translation>Start (SPACE)</translation>
    </message>
    <message>
        <source>登録削除 (DEL)</source>
        <translation>Delete (DEL)</translation>
    </message>
    <message>
        <source>終了 (ESC)</source>
        <translation>Quit (ESC)</translation>
    </message>
    <message>
        <source>履歴 (H)</source>
        <translation>History (H)</translation>
    </message>
    <message>
        <source>help.html</source>
        <translation>help-en.html</translation>
    </message>
</context>
</TS>
