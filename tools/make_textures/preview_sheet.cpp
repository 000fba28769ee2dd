/*
 * Draws a mock-up of one game screen over a backdrop, to show how text and cards read against it.
 * render() scales the backdrop to cover a fixed canvas, dims it with that screen's wash, then
 * hands its painter to the one paint method that matches the screen. Those methods place sample
 * content at fixed canvas pixels through the small helpers text, panel and card. The helpers set
 * the font, pen or brush they need on each call, so only the painting order matters: later calls
 * cover earlier ones.
 */
#include "preview_sheet.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace glimdrop::textures {

namespace {

// The paint methods below use literal positions made for 720 by 1500, so a new canvas size means
// going through those numbers too.
constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 1500;

const QColor kMain(0xf7, 0xfb, 0xff);
const QColor kGold(0xff, 0xd1, 0x66);
const QColor kDetail(0xd0, 0xe3, 0xfb);
const QColor kMuted(0xa8, 0xc7, 0xe8);
const QColor kMint(0xa8, 0xe6, 0xcf);

// Channels and alpha run from 0 to 1, and an alpha of 1 is opaque.
QColor rgba(double r, double g, double b, double a) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

// The size is in canvas pixels, not points, so it does not depend on the screen's resolution. The
// callers pass only alignment flags and no word wrap, so each text stays on one line.
void text(QPainter& p, const QRectF& box, const QString& words, const QColor& color, int size, bool bold,
          Qt::Alignment align = Qt::AlignCenter) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, static_cast<int>(align), words);
}

// The default border is an invalid QColor, which means no outline. An outline is centred on the
// edge of the box, so a width of 2 reaches 1 pixel outside it. A radius of half the side turns a
// square box into a circle.
void panel(QPainter& p, const QRectF& box, const QColor& fill, double radius, const QColor& border = QColor(),
           double border_width = 0.0) {
    p.setBrush(fill);
    p.setPen(border.isValid() ? QPen(border, border_width) : QPen(Qt::NoPen));
    p.drawRoundedRect(box, radius, radius);
}

// A card is 108 high, and the home screen sets cards 122 apart, which leaves 14 pixels of sky
// between them.
void card(QPainter& p, double y, const QColor& fill, const QString& heading, const QString& detail) {
    const QRectF box(18, y, kCanvasWidth - 36, 108);
    panel(p, box, fill, 22);
    // A circle standing in for the card's icon, in a lighter shade of the fill. With 17 pixels
    // above and below, its 74 fill the card's height of 108.
    panel(p, QRectF(box.left() + 14, box.top() + 17, 74, 74), fill.lighter(135), 37);
    text(p, QRectF(box.left() + 104, box.top() + 22, 560, 34), heading, kMain, 26, true,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(box.left() + 104, box.top() + 58, 560, 30), detail, kDetail, 19, false,
         Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

PreviewSheet::PreviewSheet(PreviewScreen screen, const QImage& backdrop, const QImage& icon)
    : screen_(screen), backdrop_(backdrop), icon_(icon) {}

QImage PreviewSheet::render() const {
    QImage canvas(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the canvas gets an opaque colour before anything is
    // blended onto it.
    canvas.fill(QColor(0x10, 0x18, 0x27));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Scaled to cover, centred, the overflow cut off.
    const QSizeF cover =
        QSizeF(backdrop_.size()).scaled(QSizeF(kCanvasWidth, kCanvasHeight), Qt::KeepAspectRatioByExpanding);
    // The offsets are zero or negative. A 1080 by 2250 backdrop becomes exactly 720 by 1500 and
    // loses nothing; one of 1000 by 1500 keeps its size, starts at x = -140 and loses 140 pixels
    // on each side.
    p.drawImage(QRectF((kCanvasWidth - cover.width()) / 2.0, (kCanvasHeight - cover.height()) / 2.0, cover.width(),
                       cover.height()),
                backdrop_);

    QColor wash;
    // A new screen needs a case in both switches: without one the wash stays an invalid colour and
    // no content is drawn. Alpha sets how much of the backdrop is lost: the game's 0.14 keeps 86%
    // of it, the daily screen's 0.44 keeps 56%.
    switch (screen_) {
        case PreviewScreen::Game:
            wash = rgba(0.01, 0.03, 0.09, 0.14);
            break;
        case PreviewScreen::Home:
            wash = rgba(0.02, 0.06, 0.13, 0.3);
            break;
        case PreviewScreen::Daily:
            wash = rgba(0.01, 0.03, 0.09, 0.44);
            break;
        case PreviewScreen::Achievements:
            wash = rgba(0.01, 0.03, 0.1, 0.38);
            break;
    }
    // The wash goes on before the content, so it dims the sky but not the cards and texts.
    p.fillRect(QRectF(0, 0, kCanvasWidth, kCanvasHeight), wash);

    switch (screen_) {
        case PreviewScreen::Game:
            paint_game(p);
            break;
        case PreviewScreen::Home:
            paint_home(p);
            break;
        case PreviewScreen::Daily:
            paint_daily(p);
            break;
        case PreviewScreen::Achievements:
            paint_achievements(p);
            break;
    }
    p.end();
    return canvas;
}

void PreviewSheet::paint_game(QPainter& p) const {
    text(p, QRectF(22, 22, 440, 50), QStringLiteral("Score: 1240    Lv. 2    ×1.25"), kMain, 24, true,
         Qt::AlignLeft | Qt::AlignVCenter);
    panel(p, QRectF(470, 22, 105, 50), QColor(0x62, 0x45, 0x9a), 14);
    panel(p, QRectF(580, 22, 52, 50), QColor(0x31, 0x55, 0x80), 14);
    panel(p, QRectF(636, 22, 62, 50), QColor(0x31, 0x55, 0x80), 14);
    text(p, QRectF(22, 84, 676, 25), QStringLiteral("Make words quickly to build a combo"), kMuted, 19, false);

    const QRectF board(22, 121, 676, 1140);
    panel(p, board, rgba(0.04, 0.1, 0.2, 0.65), 22, rgba(0.3, 0.6, 0.88, 0.6), 2);
    // Six columns need seven gaps of 7 pixels, 49 in all, and ten rows need eleven, 77 in all. The
    // width allows 104.5 and the height 106.3, so the smaller keeps the tiles square and inside
    // the board, with 18 pixels to spare at the top.
    const double tile = std::min((board.width() - 49) / 6.0, (board.height() - 77) / 10.0);
    const char* letters = "GLIMDROPWORDSTEANRIBUCKLE";
    int n = 0;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 6; ++c) {
            // Row 0 is the bottom row, as y is measured up from the board's lower edge; its top is
            // at 1261 - 7 - 104.5 = 1149.5.
            const QRectF sq(board.left() + 7 + c * (tile + 7), board.bottom() - 7 - (r + 1) * tile - r * 7, tile, tile);
            panel(p, sq, (r + c) % 2 == 0 ? rgba(0.06, 0.16, 0.3, 0.62) : rgba(0.1, 0.23, 0.4, 0.54), 14,
                  rgba(0.38, 0.67, 0.96, 0.38), 2);
            // Columns are filled 3, 4, 5, 3, 4, 5 high, which makes 24 tiles. The letters are
            // taken row by row from the bottom, so the lowest row spells GLIMDR.
            if (r < 3 + (c % 3)) {
                // n moves on only for filled squares. The 25 must match the length of letters; it
                // wraps the index if the stacks grow taller.
                const QChar letter = QLatin1Char(letters[n++ % 25]);
                const bool vowel = QStringLiteral("AEIOU").contains(letter);
                // Vowels are green and consonants blue. The tile is drawn 2 pixels inside its
                // square, so the square still shows around it.
                panel(p, sq.adjusted(2, 2, -2, -2),
                      vowel ? QColor(0x14, 0x74, 0x5f, 227) : QColor(0x24, 0x4b, 0x87, 227), 16,
                      QColor(0x7d, 0xd3, 0xfc), 3);
                text(p, sq, QString(letter), Qt::white, 43, true);
            }
        }
    }
    text(p, QRectF(22, 1273, 676, 62), QStringLiteral("GLIM"), kMain, 40, true);
    text(p, QRectF(22, 1335, 676, 36), QStringLiteral("+120  ·  nice word!"), kMint, 22, false);
    panel(p, QRectF(22, 1390, 332, 76), QColor(0x1f, 0x7a, 0x56), 18);
    panel(p, QRectF(366, 1390, 332, 76), QColor(0x31, 0x5f, 0x91), 18);
    text(p, QRectF(22, 1390, 332, 76), QStringLiteral("✓  SUBMIT WORD"), kMain, 24, true);
    text(p, QRectF(366, 1390, 332, 76), QStringLiteral("↺  CLEAR"), kMain, 24, true);
}

void PreviewSheet::paint_home(QPainter& p) const {
    // The five sparkles the home screen draws itself.
    const QColor sparkle = rgba(1.0, 0.82, 0.4, 0.28);
    // The sparkles come before the cards, so a card covers one that shares its place: the star at
    // y = 240 lies mostly under the PLAY card at 248.
    text(p, QRectF(30, 160, 60, 60), QStringLiteral("✦"), sparkle, 40, false);
    text(p, QRectF(630, 240, 60, 60), QStringLiteral("★"), sparkle, 34, false);
    text(p, QRectF(20, 820, 60, 60), QStringLiteral("★"), sparkle, 30, false);
    text(p, QRectF(640, 1000, 60, 60), QStringLiteral("✦"), sparkle, 42, false);
    text(p, QRectF(60, 1380, 60, 60), QStringLiteral("✦"), sparkle, 32, false);

    // Without an icon its place above the title stays empty and nothing else moves.
    if (!icon_.isNull()) {
        p.drawImage(QRectF(360 - 41, 24, 82, 82), icon_);
    }
    text(p, QRectF(18, 112, 684, 60), QStringLiteral("GLIMDROP"), kMain, 50, true);
    text(p, QRectF(18, 172, 684, 30), QStringLiteral("BUILD WORDS  •  BEAT THE FALL"), kMuted, 21, false);
    text(p, QRectF(18, 204, 684, 30), QStringLiteral("PLAYING AS  StarryOwl42"), kMuted, 19, false);
    card(p, 248, rgba(0.73, 0.31, 0.02, 0.96), QStringLiteral("PLAY"), QStringLiteral("Start a fresh word run"));
    card(p, 370, rgba(0.36, 0.2, 0.62, 0.94), QStringLiteral("DAILY CHALLENGE"),
         QStringLiteral("Same puzzle for everyone  •  PLAY NOW"));
    card(p, 492, rgba(0.1, 0.28, 0.49, 0.94), QStringLiteral("TODAY'S HIGH SCORES"),
         QStringLiteral("Best normal Play runs from every player"));
    panel(p, QRectF(18, 614, 684, 110), rgba(0.12, 0.1, 0.3, 0.8), 16);
    text(p, QRectF(18, 626, 684, 40), QStringLiteral("★  PERSONAL BEST  ★"), kGold, 26, true);
    text(p, QRectF(18, 668, 684, 44), QStringLiteral("2480"), kGold, 34, true);
    card(p, 738, rgba(0.1, 0.28, 0.49, 0.94), QStringLiteral("MY TOP 10"),
         QStringLiteral("Your strongest normal runs"));
    card(p, 860, rgba(0.1, 0.28, 0.49, 0.94), QStringLiteral("PLAYER PROFILE"),
         QStringLiteral("Change your display name"));
    // Text straight on the sky, as on the help and settings screens.
    text(p, QRectF(18, 990, 684, 40), QStringLiteral("?  HOW TO PLAY"), kGold, 30, true);
    text(p, QRectF(18, 1030, 684, 30), QStringLiteral("BUILD WORDS • USE POWERS • BEAT THE FALL"), kMuted, 19, false);
    text(p, QRectF(18, 1070, 684, 30), QStringLiteral("Tap tiles in any order, then submit the word"), kMain, 21,
         false);
    card(p, 1120, rgba(0.13, 0.18, 0.29, 0.82), QStringLiteral("SETTINGS"),
         QStringLiteral("Music, sound and vibration"));
    card(p, 1242, rgba(0.1, 0.28, 0.49, 0.94), QStringLiteral("EXIT GAME"), QStringLiteral("See you tomorrow"));
    // The home backdrop's horizon is at 0.93 of the height, about 1395 here, so these three lines
    // in white, gold and muted blue test the text colours across the brightest band.
    text(p, QRectF(18, 1370, 684, 30), QStringLiteral("Text over the glow: +120  WORD BUILDER"), kMain, 21, true);
    text(p, QRectF(18, 1405, 684, 30), QStringLiteral("Gold over the glow: BEST 2480"), kGold, 21, true);
    text(p, QRectF(18, 1440, 684, 30), QStringLiteral("muted over the glow: daily streak"), kMuted, 19, false);
}

void PreviewSheet::paint_daily(QPainter& p) const {
    text(p, QRectF(22, 30, 676, 50), QStringLiteral("☀  DAILY CHALLENGE"), kGold, 36, true);
    text(p, QRectF(22, 84, 676, 30), QStringLiteral("Day 20419  •  same puzzle for everyone"), kMuted, 20, false);
    text(p, QRectF(22, 150, 676, 40), QStringLiteral("TODAY'S WORD: LANTERN"), kMain, 28, true);
    panel(p, QRectF(22, 220, 676, 260), rgba(0.05, 0.14, 0.29, 0.92), 16);
    text(p, QRectF(40, 240, 640, 40), QStringLiteral("3:00 minutes  ·  featured word +250"), kDetail, 22, false);
    text(p, QRectF(40, 290, 640, 40), QStringLiteral("Bronze 600  ·  Silver 1300  ·  Gold 2200"), kGold, 22, true);
    // A leaderboard drawn straight on the sky.
    const char* names[] = {"NovaQuill", "TileHopper", "Wordsmythe",  "LumenFox",   "ByteOwl",
                           "StarryPen", "Moonreader", "DriftLetter", "QuietComet", "Glimmer9"};
    // The ten rows match the ten entries in names, which i indexes directly. At 62 pixels apart
    // the last row ends at 1128, above the line at 1170.
    for (int i = 0; i < 10; ++i) {
        const double y = 520 + i * 62;
        const QColor name = i == 0 ? kGold : kMain;
        text(p, QRectF(40, y, 60, 50), QString::number(i + 1) + QStringLiteral("."), kMuted, 24, true,
             Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(100, y, 400, 50), QString::fromLatin1(names[i]), name, 26, false,
             Qt::AlignLeft | Qt::AlignVCenter);
        // This box overlaps the name's box from 460 to 500. They stay apart because names start at
        // the left and scores end at the right. The sample scores fall by 173 a row, from 2840 to
        // 1283.
        text(p, QRectF(460, y, 220, 50), QString::number(2840 - i * 173), name, 26, true,
             Qt::AlignRight | Qt::AlignVCenter);
    }
    text(p, QRectF(22, 1170, 676, 40), QStringLiteral("Your best today: 1480  SILVER"), kGold, 26, true);
    text(p, QRectF(22, 1215, 676, 34), QStringLiteral("Practice runs earn nothing"), kMuted, 21, false);
    panel(p, QRectF(22, 1290, 676, 90), rgba(0.73, 0.31, 0.02, 0.96), 22);
    text(p, QRectF(22, 1290, 676, 90), QStringLiteral("▶  START"), kMain, 30, true);
    panel(p, QRectF(22, 1392, 676, 86), rgba(0.1, 0.28, 0.49, 0.94), 22);
    text(p, QRectF(22, 1392, 676, 86), QStringLiteral("⌂  HOME"), kMain, 28, true);
}

void PreviewSheet::paint_achievements(QPainter& p) const {
    text(p, QRectF(18, 30, 684, 50), QStringLiteral("ACHIEVEMENTS"), kGold, 38, true);
    text(p, QRectF(18, 84, 684, 30), QStringLiteral("4 of 9 unlocked  ·  keep the streak going"), kMuted, 20, false);
    for (int i = 0; i < 9; ++i) {
        // True for cards 0, 1, 3 and 4, which agrees with the 4 of 9 in the caption above.
        const bool unlocked = i % 3 != 2 && i < 6;
        // Cards are 126 high and 140 apart, so 14 pixels of backdrop show between them. The ninth
        // ends at 1386, just above the captions at 1400.
        const QRectF box(18, 140 + i * 140, 684, 126);
        panel(p, box, unlocked ? rgba(0.2, 0.15, 0.38, 0.92) : rgba(0.06, 0.13, 0.26, 0.9), 18,
              unlocked ? kGold : QColor(0x50, 0x69, 0x93), 2);
        panel(p, QRectF(box.left() + 14, box.top() + 20, 86, 86),
              unlocked ? QColor(0xa5, 0x7b, 0x16) : QColor(0x26, 0x39, 0x55), 43);
        text(p, QRectF(box.left() + 114, box.top() + 26, 420, 36), QStringLiteral("WORDSMITH"),
             unlocked ? kGold : kMain, 26, true, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(box.left() + 114, box.top() + 64, 420, 30), QStringLiteral("Make a word of 8 letters"), kDetail,
             19, false, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(box.right() - 170, box.top(), 156, box.height()),
             unlocked ? QStringLiteral("UNLOCKED ✦") : QStringLiteral("3 / 10"), unlocked ? kGold : kMuted, 20, true,
             Qt::AlignRight | Qt::AlignVCenter);
    }
    // The gap between cards shows the sky; a caption there must still read.
    text(p, QRectF(18, 1400, 684, 40), QStringLiteral("Text on the hall floor: 1,240 words made"), kMain, 22, true);
    text(p, QRectF(18, 1440, 684, 40), QStringLiteral("Gold on the hall floor: MEDAL CABINET"), kGold, 22, true);
}

}  // namespace glimdrop::textures
