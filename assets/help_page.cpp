// SPDX-License-Identifier: GPL-3.0-or-later

#include "help_page.h"

#include <QBuffer>
#include <QSaveFile>
#include <QStringList>
#include <utility>

#include "cabinet/sprite_regions.h"
#include "machine/cabinet_layout.h"
#include "machine/tables.h"
#include "preview.h"
#include "version.h"

namespace vellora::assets {

namespace {

// Builds the Japanese and the English help page in memory and writes them as help.html and
// help-en.html. Pictures are cut from the sprite sheet and embedded as base64 PNG data, so the
// pages need no image files beside them. WriteHelpPage first prepares the symbol markup, the
// cabinet picture and the odds rows, then puts them into text templates through numbered markers.
// Both pages use the same stylesheet, cabinet picture and odds, and nothing is written to disk
// until both texts are complete.
QString DataUri(const QImage& img) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Copies the symbol's region out of the sheet and wraps it in an image tag. The display size is
// fixed at 80 by 48 whatever the region measures, so a region of other proportions would appear
// stretched. The alt text goes in unescaped and must not contain quotes or angle brackets.
QString SymbolImg(const QImage& sheet, int code, const char* alt) {
    const SheetRegion r = SymbolRegion(code, SymbolVariant::Normal);
    // Both strings are passed to a single arg call, which fills the two markers in one pass and
    // does not search the inserted text for further markers.
    return QStringLiteral("<img class=\"sym\" src=\"%1\" width=\"80\" height=\"48\" alt=\"%2\">")
        .arg(DataUri(sheet.copy(r.left, r.top, r.width(), r.height())), QString::fromUtf8(alt));
}

// Encodes the picture once and repeats the finished markup. The saving is in work, not in size:
// the page still carries the image data three times for a winning line.
QString Three(const QImage& sheet, int code, const char* alt) {
    const QString one = SymbolImg(sheet, code, alt);
    return one + one + one;
}

// Reads the BIG and REG columns straight from LotteryTable, so the odds on both pages follow the
// table without any editing here. The table values are printed as the N of 1/N.
QString OddsRows() {
    QString rows;
    // Settings are numbered from 1 for the player but from 0 in the table, which is why the label
    // is s + 1 while the lookups use s.
    for (int s = 0; s < 6; ++s) {
        // Chained arg calls replace the lowest remaining marker, so their order must stay label,
        // BIG, REG. If the third table row held 240 and 400, the line would show 3, 1/240 and
        // 1/400.
        rows += QStringLiteral("<tr><td>%1</td><td>1/%2</td><td>1/%3</td></tr>\n")
                    .arg(s + 1)
                    .arg(LotteryTable[static_cast<std::size_t>(s)][InternalFlag::Big])
                    .arg(LotteryTable[static_cast<std::size_t>(s)][InternalFlag::Reg]);
    }
    return rows;
}

// Shared by both pages, so a change here affects the two alike. The sym and cab classes are the
// ones the image markup relies on; renaming them means changing the templates as well.
const char* const kStyle = R"(
body { font-family: "IPAPGothic", "IPAGothic", sans-serif; background: #1c0a14; color: #f2e8d8;
       max-width: 860px; margin: 0 auto; padding: 16px 24px; line-height: 1.6; }
h1 { color: #ffd878; border-bottom: 3px solid #d4aa48; padding-bottom: 6px; }
h2 { color: #ffd878; border-left: 6px solid #c81e3c; padding-left: 10px; margin-top: 2em; }
h3 { color: #ffe8a0; }
table { border-collapse: collapse; margin: 8px 0 16px; }
th, td { border: 1px solid #6a4a30; padding: 4px 10px; vertical-align: middle; }
th { background: #3a1424; color: #ffd878; }
td { background: #26101a; }
kbd { background: #e8e8ee; color: #111; border-radius: 4px; padding: 1px 6px; border: 1px solid #888;
      font-family: "IPAGothic", monospace; }
img.sym { vertical-align: middle; margin: 1px; border: 1px solid #555; }
img.cab { border: 2px solid #d4aa48; }
.en { border-top: 3px double #d4aa48; margin-top: 3em; }
.note { color: #c8b8a0; font-size: 90%; }
footer { color: #c8b8a0; font-size: 90%; border-top: 1px solid #6a4a30; margin-top: 3em; }
)";

}  // namespace

// Returns false at the first page that cannot be opened or committed; a page already committed by
// then stays in place. The folder is given without a trailing slash, and sheet must be the
// complete sprite sheet, because the symbols are cut from it by region.
bool WriteHelpPage(const QString& dir, const QImage& sheet) {
    // This group of symbol pictures goes into the Japanese pay table alone; the English page
    // describes its pay table in words.
    const QString big = Three(sheet, BigSymbol, "7");
    const QString reg = Three(sheet, RegSymbol, "BAR");
    const QString bell = Three(sheet, HighSymbol, "bell");
    const QString melon = Three(sheet, MidSymbol, "watermelon");
    const QString plum = Three(sheet, LowSymbol, "plum");
    const QString replay = Three(sheet, ReplaySymbol, "REPLAY");
    // A single picture, since the cherry pays on the left reel by itself and needs no line of
    // three.
    const QString cherry = SymbolImg(sheet, SingleSymbol, "cherry");
    // Reads as replay or bell, then replay, replay: the slash separates the two symbols that count
    // on the left reel, and the last two pictures stand for the other reels.
    const QString jacWin = SymbolImg(sheet, ReplaySymbol, "REPLAY") + QStringLiteral(" / ") +
                           SymbolImg(sheet, HighSymbol, "bell") + SymbolImg(sheet, ReplaySymbol, "REPLAY") +
                           SymbolImg(sheet, ReplaySymbol, "REPLAY");
    // Rendered and encoded once, then placed in both pages, which keeps the two pictures
    // identical.
    const QString cabinet = DataUri(CabinetAtStartup(sheet));
    // Shared in the same way, so the two languages cannot show different odds.
    const QString odds = OddsRows();

    QString html;
    // The declared charset has to agree with the toUtf8 call at the end, since the page is full of
    // non-ASCII text.
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n");
    html += QStringLiteral("<title>ぱちすろ ”ヴェローラ” Ver. 2.2 ゲーム解説</title>\n<style>");
    // Appended on its own and not passed through arg, so percent signs in the stylesheet can never
    // be mistaken for markers.
    html += QString::fromUtf8(kStyle);
    // Closes the head; the body opened here stays open until the footer. The text is added in
    // several pieces, and in each one the markers start again from %1, so a piece can be changed
    // without renumbering the others.
    html += QStringLiteral("</style>\n</head>\n<body>\n");

    // ---- Japanese ----
    html += QStringLiteral(R"(<h1>ぱちすろ ”ヴェローラ” Ver. 2.2 ゲーム解説</h1>
<p><a href="help-en.html" hreflang="en">English</a></p>
<p><img class="cab" src="%1" width="%2" height="%3" alt="筐体"></p>

<h2>遊び方</h2>
<p>メニューでプレーヤーを選んで「ゲーム開始」を押すと筐体が現れます。新しいプレーヤーのクレジットは 1000 枚です。
1 ゲームごとにクレジットから 3 枚を賭け（JAC ゲームは 1 枚、リプレイの次のゲームは 0 枚）、レバーを引いて 3 本のリールを回し、
ストップボタンで 1 本ずつ止めます。有効ラインは上段・中段・下段と斜め 2 本の 5 ラインで、賭け枚数に関係なく常に 5 ライン有効です。
同じ絵柄が有効ラインに 3 つ揃うと配当があります。</p>
<p>クレジットが 99999 枚に達するとゴール、3 枚未満になる（リプレイ中を除く）とゲームオーバーです。</p>

<h2>キー操作</h2>
<table>
<tr><th>キー</th><th>働き</th></tr>
<tr><td><kbd>SPACE</kbd></td><td>レバー（回転スタート）</td></tr>
<tr><td><kbd>B</kbd> <kbd>N</kbd> <kbd>M</kbd></td><td>左・中・右ストップ</td></tr>
<tr><td><kbd>A</kbd></td><td>自動実行の入／切</td></tr>
<tr><td><kbd>S</kbd></td><td>マウスの順押し補助の入／切</td></tr>
<tr><td><kbd>D</kbd></td><td>サウンドの入／切</td></tr>
<tr><td><kbd>F</kbd></td><td>全画面表示とウィンドウ表示の切り替え</td></tr>
<tr><td><kbd>G</kbd></td><td>常に手前表示の入／切（ウィンドウ表示のとき）</td></tr>
<tr><td><kbd>H</kbd></td><td>最小化（ウィンドウ表示のとき）</td></tr>
<tr><td><kbd>F1</kbd></td><td>このゲーム解説を開く（ウィンドウ表示のとき）</td></tr>
<tr><td><kbd>C</kbd></td><td>データカウンターの表示／非表示</td></tr>
<tr><td><kbd>ESC</kbd></td><td>ゲーム終了（確認のあとメニューへ戻る）</td></tr>
</table>

<h2>ゲームパッド</h2>
<table>
<tr><th>ボタン</th><th>筐体</th><th>メニュー</th></tr>
<tr><td>A</td><td>レバー（<kbd>SPACE</kbd> と同じ）</td><td>ゲーム開始（<kbd>SPACE</kbd> と同じ）</td></tr>
<tr><td>X・Y・B</td><td>左・中・右ストップ（<kbd>B</kbd> <kbd>N</kbd> <kbd>M</kbd> と同じ）</td><td>B：終了、確認のあと（<kbd>ESC</kbd> と同じ）</td></tr>
<tr><td>十字キー ←・↑・→</td><td>左・中・右ストップ（<kbd>B</kbd> <kbd>N</kbd> <kbd>M</kbd> と同じ）</td><td>↑：上のプレーヤー（<kbd>↑</kbd> と同じ）</td></tr>
<tr><td>十字キー ↓</td><td>－</td><td>↓：下のプレーヤー（<kbd>↓</kbd> と同じ）</td></tr>
<tr><td>START</td><td>自動実行の入／切（<kbd>A</kbd> と同じ）</td><td>－</td></tr>
<tr><td>BACK（SELECT）</td><td>ゲーム終了、確認のあとメニューへ戻る（<kbd>ESC</kbd> と同じ）</td><td>－</td></tr>
</table>
<p>ゲームパッドはいつ抜き差ししてもかまいません。メッセージボックスやポップアップメニューが開いているあいだは、キーボードかマウスで操作してください。</p>

<h2>データカウンター</h2>
<p><kbd>C</kbd> キーかポップアップメニューの「データカウンター (C)」で、筐体の横にホールのデータカウンターのような表示が開きます。
今回の来店の通常ゲーム数、前回のボーナスからのゲーム数、BIG と REG の回数と確率、投入・払出枚数と機械割、最近のボーナス、
そして BIG と REG の回数から見た設定 1〜6 それぞれの確からしさ（設定推測）を表示します。来店が終わっても次の来店まで表示は残るので、
メニューに出る設定と見比べられます。全画面表示のあいだは隠れます。</p>

<h2>来店の記録</h2>
<p>来店が終わるたびに、その結果がプレーヤーごとの履歴に記録され、メニューの上の欄に結果（ゲーム数、BIG・REG、投入・払出枚数、
機械割、差枚、実際の設定と推測の確率）が表示されます。メニューで <kbd>H</kbd> キーか「履歴 (H)」ボタンを押すと、選んでいるプレーヤーの
履歴の一覧、合計、差枚のグラフを見られ、CSV ファイルに書き出せます。10 回以上来店すると、推測がどのくらい当たっていたかも表示されます。</p>

<h2>マウス操作</h2>
<ul>
<li>レバーをクリックすると回転スタート、ストップボタンをクリックするとリールが止まります（自動実行中は無効）。</li>
<li>「マウスの順押し補助」が入っていると、次に押すボタンへマウスカーソルが自動で移動します。
通常は左→中→右、BIG 中の一般ゲームは右→中→左の順です。</li>
<li>窓ボタンをクリックすると、F キーと同じく全画面表示とウィンドウ表示を切り替えます。AUTO ランプをクリックすると自動実行の入／切です。</li>
<li>「ウェイト」のスクロールバーで 1 コマの待ち時間（0〜99 ミリ秒）、「リール速度」で回転速度（1〜10）を変えます。</li>
<li>筐体の何もないところをドラッグするとウィンドウを動かせます。</li>
<li>右クリックでポップアップメニューが開きます。</li>
</ul>

<h2>ポップアップメニュー</h2>
<table>
<tr><th>項目</th><th>働き</th></tr>
<tr><td>自動実行 (A)</td><td>レバーとストップを自動で操作します</td></tr>
<tr><td>マウスの順押し補助 (S)</td><td>マウスカーソルを次のボタンへ移動します</td></tr>
<tr><td>サウンドを鳴らす (D)</td><td>効果音と音楽の入／切</td></tr>
<tr><td>全画面表示 (F)</td><td>640 × 480 の全画面で遊びます</td></tr>
<tr><td>常に手前表示 (G)</td><td>筐体をほかのウィンドウより手前に表示します</td></tr>
<tr><td>最小化 (H)</td><td>ウィンドウを最小化します</td></tr>
<tr><td>ゲーム解説を見る (F1)</td><td>このページを開きます</td></tr>
<tr><td>データカウンター (C)</td><td>データカウンターを表示／非表示にします</td></tr>
<tr><td>ゲーム終了 (ESC)</td><td>メニューへ戻ります</td></tr>
</table>
<p>区切り線の下の項目はキーの説明です。</p>
)")
                .arg(cabinet, QString::number(kCabinetWidth), QString::number(kCabinetHeight));

    // The eight arguments follow the order of the table rows, from the BIG symbols at %1 to the
    // JAC line at %8, so moving a row means checking its number. A digit typed directly after a
    // marker would be read as part of it. The payouts are plain text, not taken from the machine
    // tables, so a rule change has to be made by hand here and in the English pay table.
    html += QStringLiteral(R"(
<h2>配当表</h2>
<table>
<tr><th>絵柄（有効ラインに 3 つ）</th><th>配当</th><th>内容</th></tr>
<tr><td>%1</td><td>15 枚</td><td>BIG ボーナス開始</td></tr>
<tr><td>%2</td><td>15 枚</td><td>REG ボーナス開始</td></tr>
<tr><td>%3</td><td>15 枚</td><td>ベル</td></tr>
<tr><td>%4</td><td>10 枚</td><td>スイカ</td></tr>
<tr><td>%5</td><td>6 枚</td><td>プラム</td></tr>
<tr><td>%6</td><td>0 枚</td><td>通常ゲーム：リプレイ（次のゲームは賭け 0 枚）<br>BIG 中の一般ゲーム：JAC IN（7 枚）</td></tr>
<tr><td>%7（左リールのみ）</td><td>4 / 2 枚</td><td>チェリー：左リールの上段か下段に止まると 4 枚、中段なら 2 枚</td></tr>
<tr><td>%8（中段）</td><td>15 枚</td><td>JAC ゲーム中の JAC 入賞</td></tr>
</table>
<p class="note">1 ゲームの払い出しは最大 15 枚です。</p>
)")
                .arg(big, reg, bell, melon, plum, replay, cherry, jacWin);

    // The odds rows are the one value inserted here. Figures in the prose, such as 30 general
    // games, 12 JAC games or 8 wins, are literals that appear again in the English text and have
    // to be kept in step with it and with the machine.
    html += QStringLiteral(R"(
<h2>ボーナスと JAC ゲーム</h2>
<h3>BIG ボーナス</h3>
<p>赤い 7 が有効ラインに揃うと BIG ボーナスです。最大 30 回の一般ゲームを遊び、その間にリプレイ絵柄が揃うと
JAC IN（7 枚）となって JAC ゲームへ進みます。JAC IN は最大 3 回で、残り回数は JAC IN ランプで示されます。
3 回目の JAC ゲームが終わるか、一般ゲームを 30 回消化すると BIG は終了します。</p>
<h3>REG ボーナス</h3>
<p>BAR が揃うと REG ボーナスです。JAC ゲームを 1 セット遊びます。</p>
<h3>JAC ゲーム</h3>
<p>1 セットは最大 12 ゲームで、1 ゲームの賭けは 1 枚です。有効ラインは中段の 1 本だけで、中段に
リプレイ・リプレイ・リプレイ（左リールはベルでも可）が揃うと JAC 入賞で 15 枚です。JAC 入賞 8 回か 12 ゲームで 1 セットが終わります。
JAC ランプは残りの入賞回数を示します。</p>
<h3>ランプと表示</h3>
<ul>
<li>上部ランプはリプレイで点滅し、ボーナス中は速く点滅します。</li>
<li>6 個の告知ランプが走ると、何かの役が成立しているかもしれません。</li>
<li>右側の表示は BIG・REG 回数、前回ボーナスからのゲーム数、総ゲーム数です。ボーナス履歴には
ボーナスまでのゲーム数・種類・獲得枚数が 5 行まで記録され、コイングラフはクレジットの推移（33 枚ごと）を描きます。
黄色が通常、紫が BIG、水色が REG です。</li>
<li>下の表示はボーナスの残りゲーム数、払い出し枚数、クレジットです。</li>
</ul>

<h2>設定 1〜6</h2>
<p>ゲームを開始するたびに、台の設定 1〜6 がくじで決まります。設定によってボーナスの当たりやすさが変わります
（小役の確率はどの設定も同じです）。設定はメニューの「前回設定」で、遊び終わったあとに確かめられます。</p>
<table>
<tr><th>設定</th><th>BIG</th><th>REG</th></tr>
%1</table>

<h2>メニュー</h2>
<ul>
<li>「選択」の番号をクリックするか <kbd>↑</kbd> <kbd>↓</kbd> でプレーヤー（10 人分）を選びます。</li>
<li>未登録の欄に名前を入力して <kbd>ENTER</kbd> で登録します。</li>
<li>「登録削除」ボタンか <kbd>DEL</kbd> で登録を消します。履歴があるときは、履歴を残すかどうかも尋ねます。</li>
<li>「履歴」ボタンか <kbd>H</kbd> で、選んでいるプレーヤーの来店の履歴を開きます。</li>
<li>「ゲーム開始」ボタンか <kbd>SPACE</kbd> でゲームを始め、「終了」ボタンか <kbd>ESC</kbd> でプログラムを終わります。</li>
<li>コインが 3 枚未満か 99999 枚、総ゲーム数が 99999、回数が 999 に達したプレーヤーは赤く表示され、ゲームを始められません（理由はメニューの上の欄に表示されます）。
もう一度遊ぶには登録を削除して、名前を登録し直してください。</li>
<li>記録（コイン、ゲーム数、コイングラフ、ボーナス履歴など）は自動的に保存されます。</li>
</ul>
)")
                .arg(odds);

    // Ends the body and the document opened at the top. VELLORA_VERSION must expand to a string
    // literal, because QStringLiteral accepts nothing else.
    html += QStringLiteral("<footer><p>Vellora %1</p></footer>\n</body>\n</html>\n")
                .arg(QStringLiteral(VELLORA_VERSION));

    // ---- English: help-en.html, the page F1 opens in English ----
    QString english;
    // The second page is a complete document of its own, with its own head and language code, and
    // it links back to help.html just as the Japanese page links to help-en.html. Renaming either
    // file means changing those links too.
    english += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    english += QStringLiteral("<title>Pachislot \"Vellora\" Ver. 2.2 — How to play</title>\n<style>");
    // The same stylesheet, again kept out of the arg call.
    english += QString::fromUtf8(kStyle);
    english += QStringLiteral("</style>\n</head>\n<body>\n");
    // Here the entire body is one template, so the odds are %4, after the picture and its two
    // dimensions, whereas the Japanese page inserts them as %1 of a separate piece. The four
    // values go in together in one pass, and the long image data is not scanned for markers.
    english += QStringLiteral(R"(
<h1>Pachislot "Vellora" Ver. 2.2 — How to play</h1>
<p><a href="help.html" hreflang="ja">日本語</a></p>
<p><img class="cab" src="%1" width="%2" height="%3" alt="cabinet"></p>
<p>Pick a player in the menu and press “Start (SPACE)”. A new player starts with 1000 coins. Each game bets
3 coins (1 in a JAC game, none after a replay); pull the lever to spin the three reels and stop them one by one.
All five lines (three rows and two diagonals) always pay. Reaching 99999 coins is the goal; falling below 3 coins
(outside a replay) ends the visit.</p>
<h2>Keys</h2>
<table>
<tr><th>Key</th><th>Action</th></tr>
<tr><td><kbd>SPACE</kbd></td><td>lever (start)</td></tr>
<tr><td><kbd>B</kbd> <kbd>N</kbd> <kbd>M</kbd></td><td>left, middle, right stop</td></tr>
<tr><td><kbd>A</kbd></td><td>auto play on/off</td></tr>
<tr><td><kbd>S</kbd></td><td>mouse stop-order assist on/off</td></tr>
<tr><td><kbd>D</kbd></td><td>sound on/off</td></tr>
<tr><td><kbd>F</kbd></td><td>full screen / window</td></tr>
<tr><td><kbd>G</kbd></td><td>stay on top (window mode)</td></tr>
<tr><td><kbd>H</kbd></td><td>minimise (window mode)</td></tr>
<tr><td><kbd>F1</kbd></td><td>this help (window mode)</td></tr>
<tr><td><kbd>C</kbd></td><td>data counter on/off</td></tr>
<tr><td><kbd>ESC</kbd></td><td>end the game and return to the menu (after a question)</td></tr>
</table>
<h2>Game pad</h2>
<table>
<tr><th>Button</th><th>Cabinet</th><th>Menu</th></tr>
<tr><td>A</td><td>lever (as <kbd>SPACE</kbd>)</td><td>start (as <kbd>SPACE</kbd>)</td></tr>
<tr><td>X, Y, B</td><td>left, middle, right stop (as <kbd>B</kbd> <kbd>N</kbd> <kbd>M</kbd>)</td><td>B: quit, after a question (as <kbd>ESC</kbd>)</td></tr>
<tr><td>d-pad ←, ↑, →</td><td>left, middle, right stop (as <kbd>B</kbd> <kbd>N</kbd> <kbd>M</kbd>)</td><td>↑: the player above (as <kbd>↑</kbd>)</td></tr>
<tr><td>d-pad ↓</td><td>—</td><td>↓: the player below (as <kbd>↓</kbd>)</td></tr>
<tr><td>Start</td><td>auto play on/off (as <kbd>A</kbd>)</td><td>—</td></tr>
<tr><td>Back (Select)</td><td>end the game and return to the menu, after a question (as <kbd>ESC</kbd>)</td><td>—</td></tr>
</table>
<p>A game pad may be plugged in or out at any time. While a message box or the popup menu is open, use the
keyboard or the mouse.</p>
<h2>Data counter</h2>
<p>C, or “Data counter (C)” in the popup menu, opens a hall's data counter beside the cabinet: this visit's normal
games, games since the last bonus, BIG and REG counts with their odds, coins bet and paid with the payout rate, the
last bonuses, and the setting estimate (how likely each setting 1–6 is, given the games and bonuses). It keeps its
figures after the visit, so that you can set them against the setting the menu then shows; it hides in full
screen.</p>
<h2>Visit history</h2>
<p>Every ended visit is recorded per player, and the menu shows its result (games, bonuses, coins, payout rate,
difference, the revealed setting and what the estimate said of it). In the menu, H or “History (H)” opens the
selected player's history: the visits, the totals, a plot of the difference per visit and a CSV export; from
10 visits on, how often the estimate was right.</p>
<h2>Mouse</h2>
<p>Click the lever and the stop buttons to play (not in auto play). With the assist on, the pointer moves to the
next button: left, middle, right in normal games; right, middle, left in BIG general games. The 窓 button switches
full screen (as the F key does), the AUTO lamp switches auto play, the two scroll bars set the frame wait (0–99 ms)
and the reel speed (1–10). Drag the cabinet's background to move the window; right-click for the popup menu (auto play, assist,
sound, full screen, stay on top, minimise, help, end).</p>
<h2>Pay table</h2>
<p>Three on a line: seven 15 and BIG bonus; BAR 15 and REG bonus; bell 15; watermelon 10; plum 6; replay: a
free next game (in BIG general games a JAC-in paying 7). A cherry on the left reel pays 4 in the top or bottom row
and 2 in the centre row. At most 15 coins per game.</p>
<h2>Bonuses and JAC games</h2>
<p><b>BIG</b>: up to 30 general games; a replay line there is a JAC-in (up to three) that starts a set of JAC games.
The BIG ends after its third JAC set or its 30th general game. <b>REG</b>: one set of JAC games.
<b>JAC games</b>: bet 1 coin, only the centre line counts; replay, replay, replay (bell also counts on the left
reel) is a JAC win paying 15. A set ends after 8 JAC wins or 12 games.</p>
<h2>Settings 1 to 6</h2>
<p>Every visit draws a machine setting from 1 to 6; higher settings give bonuses more often (the BIG and REG
odds per setting below). The menu shows the setting of your last visit under “Set”.</p>
<table>
<tr><th>Setting</th><th>BIG</th><th>REG</th></tr>
%4</table>
<h2>Menu</h2>
<p>Choose one of ten players by clicking its number or with ↑ ↓; type a name and press ENTER to register it;
DEL deletes a registration; SPACE starts, H shows the history, ESC quits. Players with fewer than 3 or 99999
coins, 99999 games or 999 visits are shown in red and cannot start (the menu says why; delete and register
again to play on). Records, coin graphs and bonus histories are saved automatically.</p>
)")
                   .arg(cabinet, QString::number(kCabinetWidth), QString::number(kCabinetHeight), odds);
    // Repeats the closing tags and version line, since this page shares no text with the other
    // beyond the stylesheet, the picture and the odds.
    english += QStringLiteral("<footer><p>Vellora %1</p></footer>\n</body>\n</html>\n")
                   .arg(QStringLiteral(VELLORA_VERSION));

    // The pairs hold pointers so that the loop does not handle copies of these large texts; both
    // strings live until the function returns. The order decides which page is written first.
    for (const auto& [name, page] : {std::pair{QStringLiteral("/help.html"), &html},
                                     std::pair{QStringLiteral("/help-en.html"), &english}}) {
        // The name brings its own slash, so a folder of out gives out/help.html. QSaveFile writes
        // to a temporary file and replaces the target on commit, which leaves an existing page
        // whole if writing fails part way.
        QSaveFile file(dir + name);
        // Leaves at once, so when the Japanese page fails the English one is not attempted.
        if (!file.open(QIODevice::WriteOnly)) return false;
        // The result needs no check at this point: QSaveFile remembers a write error and makes the
        // commit below fail.
        file.write(page->toUtf8());
        // Without this call the destructor would discard the new text and the old page would
        // remain. A failure on the second page leaves a new help.html beside the previous
        // help-en.html, so the caller should treat false as a possibly mixed pair.
        if (!file.commit()) return false;
    }
    // Reached when both commits have succeeded, so true means that the two pages come from the
    // same run.
    return true;
}

}  // namespace vellora::assets
