<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
        <translation>Set</translation>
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
    <message>
        <source>使い方: %1 [オプション]
パチスロ機「ヴェローラ」Ver. 2.2 を遊びます: 10 人分のプレーヤー枠のメニューと、レバー、
3 本のリール、ストップボタンのある筐体。

オプション:
  -h, --help, -?  この使い方を示します。
  -v, --version   バージョンを示します。
  --data &lt;dir&gt;    プレーヤーの設定ファイルと画像を &lt;dir&gt; に置きます (なければ作ります)。
</source>
        <translation>Usage: %1 [options]
Plays the Japanese pachislot machine &quot;Vellora&quot; Ver. 2.2: a menu of ten player slots and the
cabinet with its lever, three reels and stop buttons.

Options:
  -h, --help, -?  Displays this help.
  -v, --version   Displays version information.
  --data &lt;dir&gt;    Keep the players&apos; settings file and pictures in &lt;dir&gt;, created if missing.
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim control --reel L|M|R [--flags F,F,...] [--big-game] [--left P|-] [--middle P|-]
                            [--right P|-] [--lcg S] [--json]
  フラグ: BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH。位置は 0..20、まだ回っているリールは &apos;-&apos;
</source>
        <translation>usage: vellora-sim control --reel L|M|R [--flags F,F,...] [--big-game] [--left P|-] [--middle P|-]
                           [--right P|-] [--lcg S] [--json]
  flags: BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH; positions 0..20, &apos;-&apos; for a reel still turning
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim guess --games N --big B --reg R [--bell N --melon N --plum N --cherry N --replay N]
                          [--timing random|auto] [--json]
        vellora-sim guess --trace FILE|- [--timing random|auto] [--json]

通常ゲーム N 回で BIG B 回、REG R 回のときの設定 1..6 それぞれの確率 (事前分布は一様) を、ランダム押し
(既定) またはマシンの自動実行の長期の確率から求め、その推測のもとで見込まれる機械割を示します。小役と
リプレイそれぞれの回数、または vellora-sim trace の出力 (1 ゲームずつ) を与えると、見たものすべてからの
推測も示します。
</source>
        <translation>usage: vellora-sim guess --games N --big B --reg R [--bell N --melon N --plum N --cherry N --replay N]
                         [--timing random|auto] [--json]
       vellora-sim guess --trace FILE|- [--timing random|auto] [--json]

The probability of each setting 1..6 given N normal games with B BIGs and R REGs (uniform prior),
from the long-run odds of random timing (default) or of the machine&apos;s auto play, and the payout
rate expected under the estimate. With the counts of every small win and replay, or the output of
vellora-sim trace (game by game), it also gives the estimate from everything seen.
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim history --data DIR [--slot N] [--csv|--json]

DIR/history.sqlite (DIR: vellora.ini のある、プレーヤーのデータフォルダー) に残る遊技履歴を読み取り専用で
示します。--slot N (1..10) ではその枠の今のプレーヤーの遊技、なければ削除したプレーヤーの分も含めて残って
いるすべての遊技。テキスト: 新しい順の遊技と合計、10 回目の遊技からは設定推測の最有力が実際の設定だった
割合とその信頼度の表。--csv: 履歴ウィンドウの CSV 書き出し (列は README に)。--json: 1 つのオブジェクト。
</source>
        <translation>usage: vellora-sim history --data DIR [--slot N] [--csv|--json]

The visit history kept in DIR/history.sqlite (DIR: the players&apos; data folder, where vellora.ini is),
read-only. With --slot N (1..10) the visits of the slot&apos;s present player, else every visit kept,
deleted players&apos; included. Text: the visits newest first, the totals and, from 10 visits on, how
often the setting estimate&apos;s likeliest setting was the one in force and its reliability table.
--csv: the history window&apos;s CSV export (columns in the README); --json: one object.
</translation>
    </message>
    <message>
        <source>1 本のリールの、押す位置ごとのリール制御表</source>
        <translation>the reel control table of one reel for every press position</translation>
    </message>
    <message>
        <source>スクリプトで動かす 1 回の遊技、1 行に 1 ゲーム</source>
        <translation>a whole visit driven by a script, one game per line</translation>
    </message>
    <message>
        <source>多くのゲームの自動実行: ある設定の機械割</source>
        <translation>auto play for many games: the payout rate of a setting</translation>
    </message>
    <message>
        <source>全設定のボーナス確率と機械割</source>
        <translation>bonus odds and payout rate of every setting</translation>
    </message>
    <message>
        <source>マシンの規則から求める全設定の正確な解析値</source>
        <translation>the exact sheet of every setting from the machine&apos;s rules</translation>
    </message>
    <message>
        <source>数えたゲーム数、BIG、REG からの設定推測</source>
        <translation>the setting estimate from counted games, BIGs and REGs</translation>
    </message>
    <message>
        <source>次の通常ゲーム N 回のコインの正確な分布</source>
        <translation>the exact distribution of the coins of the next N normal games</translation>
    </message>
    <message>
        <source>データフォルダーにあるプレーヤーの遊技履歴 (読み取り専用)</source>
        <translation>the players&apos; visit history from a data folder, read-only</translation>
    </message>
    <message>
        <source>使い方: vellora-sim &lt;コマンド&gt; [オプション]
        vellora-sim --help | --version

ゲーム「ヴェローラ」のマシンを、ウィンドウも音も実時間もなしで動かします。

コマンド:
</source>
        <translation>usage: vellora-sim &lt;command&gt; [options]
       vellora-sim --help | --version

Runs the machine of the game Vellora without window, sound or real time.

commands:
</translation>
    </message>
    <message>
        <source>
&apos;vellora-sim &lt;コマンド&gt; --help&apos; (または &apos;vellora-sim help &lt;コマンド&gt;&apos;) でコマンドのオプションを示します。
</source>
        <translation>
&apos;vellora-sim &lt;command&gt; --help&apos; (or &apos;vellora-sim help &lt;command&gt;&apos;) shows a command&apos;s options.
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim outlook --games N [--setting 1..6] [--from fresh|big|reg] [--check VISITS] [--seed X]
                            [--json]

ランダム押しで次の通常ゲーム N 回の差枚 (払出から投入を引いた数、ボーナスゲームを含む) の正確な分布を、
すべての設定 (または指定した設定) について、新しい遊技 (既定) から、または BIG か REG のフラグを持った
ところから求めます: 平均、標準偏差、プラスになる確率、500 枚以上勝つ・負ける確率、分位点。--check では
設定ごとに通常ゲーム N 回 (N は 10000 まで) の区間を VISITS 回、すべてのコアでゲームを通して遊び、
測った確率を正確な確率と並べます。
</source>
        <translation>usage: vellora-sim outlook --games N [--setting 1..6] [--from fresh|big|reg] [--check VISITS] [--seed X]
                           [--json]

The exact distribution of the coin difference (paid minus bet, bonus games included) over the next N
normal games of every setting (or the one given) under random timing, from a fresh visit (default) or
with a BIG or REG flag held: mean, standard deviation, the chances of being ahead, up 500 or down 500,
and quantiles. --check plays VISITS stretches of N normal games per setting through the game, on every
core (N at most 10000), and sets the measured chances beside the exact ones.
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim rates --games N [--seed X] [--coin C] [--dot D] [--json]

設定 1..6 それぞれで simulate をすべてのコアで実行します: 通常ゲームあたりのボーナスとリプレイの確率、
機械割。どの設定も N ゲームすべてを遊びます: 遊技が先に終わると (目標到達、コイン切れ、生涯上限の
99999 ゲーム) 次のシードで新しい遊技を続けます。各行に、何ゲーム・何回の遊技だったかと遊技の終わり方を
示します。
</source>
        <translation>usage: vellora-sim rates --games N [--seed X] [--coin C] [--dot D] [--json]

Runs simulate for every setting 1..6 on every core: bonus and replay odds per normal game, payout rate.
Each setting plays all N games: when a visit ends first (the goal, out of coins, the lifetime limit of
99999 games) a fresh visit follows with the next seed. Each row says how many games and visits it took
and how the visits ended.
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim sheet [--setting 1..6] [--order LMR|LRM|MLR|MRL|RLM|RML] [--check GAMES] [--seed X]
                          [--json]

すべての設定 (または指定した設定) の正確な解析値を、マシン自身の規則から求めます: フラグの確率と、
ランダム押し (リールは指定した順に止め、押す位置は一様) と完全な情報での長期の値。--check では設定
ごとにランダム押しと自動実行のゲームを GAMES 回ずつ、すべてのコアでゲームを通して遊び、測った値を
正確な値と並べて示します。
</source>
        <translation>usage: vellora-sim sheet [--setting 1..6] [--order LMR|LRM|MLR|MRL|RLM|RML] [--check GAMES] [--seed X]
                         [--json]

The exact sheet of every setting (or the one given) from the machine&apos;s own rules: flag odds, and the
long-run figures of random timing (reels stopped in the order given, presses uniform) and of perfect
information. --check plays GAMES random-timing games and GAMES auto-played games per setting through
the game, on every core, and prints the measured figures beside the exact ones.
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim simulate --games N [--seed X] [--setting 1..6] [--coin C] [--dot D] [--json]

遊技を始め (指定がなければシード 4357)、自動実行を入れて N ゲーム遊ばせます。遊技が先に終わればそこまで:
目標の 99999 枚に達したとき、コインが切れたとき (3 枚未満)、生涯上限の 99999 ゲームに達したとき。

  --games N       遊ぶゲーム数 (レバーを引く回数)
  --seed X        メニューの開始がマシンに与えるシード (符号なし 32 ビット、既定 4357)
  --setting 1..6  使う設定 (既定: 開始時の抽選で決まる設定)
  --coin C        開始時のクレジット、3..99998 (既定 1000)
  --dot D         リールの速さ、1..10 (既定 8)
  --json          1 つの JSON オブジェクト。キーは README に (`lank` は使った設定の 0..5 で、設定ファイル
                  の同じ名前のキーの値)
</source>
        <translation>usage: vellora-sim simulate --games N [--seed X] [--setting 1..6] [--coin C] [--dot D] [--json]

Starts a visit (seed 4357 unless given), switches auto play on and lets it play N games, or fewer when
play ends first: at the goal of 99999 coins, out of coins (below 3), or at the lifetime limit of 99999
games.

  --games N       lever starts to play
  --seed X        the seed the menu&apos;s start gives the machine (unsigned 32-bit, default 4357)
  --setting 1..6  the setting in force (default: the one the start draws)
  --coin C        the credit at the start, 3..99998 (default 1000)
  --dot D         the reel speed level, 1..10 (default 8)
  --json          one JSON object; its keys are listed in the README (`lank` is the setting in force,
                  0..5, as the settings file&apos;s key of that name holds it)
</translation>
    </message>
    <message>
        <source>使い方: vellora-sim trace --seed X [--setting 1..6] [--coin C] [--dot D] &lt; script

遊技を 1 回遊びます。スクリプトの 1 行が 1 ゲーム {&quot;order&quot;:&quot;LMR&quot;,&quot;press&quot;:{&quot;L&quot;:5,&quot;M&quot;:12,&quot;R&quot;:0}}:
リールを指定した順に、それぞれのストップ制御が指定した位置 (0..20) を読むところで止めます。空行は読み
飛ばします。ゲームごとに JSON を 1 行、最後に {&quot;end&quot;:&quot;goal&quot;|&quot;gameover&quot;|&quot;script&quot;} を出力します。
</source>
        <translation>usage: vellora-sim trace --seed X [--setting 1..6] [--coin C] [--dot D] &lt; script

Plays one visit, one game per script line {&quot;order&quot;:&quot;LMR&quot;,&quot;press&quot;:{&quot;L&quot;:5,&quot;M&quot;:12,&quot;R&quot;:0}}:
the reels are stopped in the given order, each where its stop control reads the given position
(0..20); blank lines are skipped. Prints one JSON line per game, then
{&quot;end&quot;:&quot;goal&quot;|&quot;gameover&quot;|&quot;script&quot;}.
</translation>
    </message>
</context>
</TS>
