/*
 * Renders the list of Window1 into an image and checks the pixels that its row painting leaves for
 * selected and unselected scripts and folders. SetUp fills the list with four known rows and gives
 * it colours that differ from those the handlers use, so a pixel tells who painted it. The helpers
 * turn a row number into pixel rows and read its background, bottom line and text colour. The last
 * two tests call the handlers directly as well, to check what they return.
 */
#include "Window1.h"

#include "Application.h"
#include "Picture.h"
#include "forPrefs.h"
#include "support/PaletteDefaults.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fully opaque, because the tests compare whole ARGB values and a pixel left unpainted has alpha
// 0.
constexpr QRgb separatorGrey = 0xFFD8D8D8;
constexpr QRgb selectionFill = 0xFFC8D2DC;
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;
// Colours of the list's own that no handler paints, so that the rendering tells them apart.
constexpr QRgb base = 0xFFF4F0E8;
constexpr QRgb defaultText = 0xFFC02020;
constexpr QRgb highlight = 0xFF2050A0;
constexpr QRgb highlightedText = 0xFFE0E020;

// Straight-line distance in RGB, ignoring alpha: 0 for equal colours, about 442 between black and
// white.
double Distance(QRgb a, QRgb b) { return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)); }

// The palette with four rows, two scripts and two folders, drawn in colours of the test's own.
class RowPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLayoutSizedDefaults();
        palette().OpenWindow();
        Listbox& list = palette().ListBox1();
        // Clears whatever the window filled in, so that rows 0 to 3 are exactly those below.
        list.DeleteAllRows();
        const std::pair<const char*, const char*> rows[] = {
            {"MMMM.jsx", "JS"}, {"MMMM", "fold"}, {"MMMM.scpt", "AS"}, {"MMMM", "FOLD"}};
        for (const auto& [name, kind] : rows) {
            // Ignores case, so both "fold" and "FOLD" become folder rows, while column 1 keeps the
            // spelling given.
            if (QString::fromLatin1(kind).compare(u"fold", Qt::CaseInsensitive) == 0)
                list.AddFolder(QString::fromUtf8(name));
            else
                list.AddRow(QString::fromUtf8(name));
            list.SetCell(list.LastIndex(), 1, QString::fromLatin1(kind));
        }
        QPalette colours = list.Widget().palette();
        colours.setColor(QPalette::Base, QColor::fromRgb(base));
        colours.setColor(QPalette::Text, QColor::fromRgb(defaultText));
        colours.setColor(QPalette::Highlight, QColor::fromRgb(highlight));
        colours.setColor(QPalette::HighlightedText, QColor::fromRgb(highlightedText));
        list.Widget().setPalette(colours);
        palette().Widget().show();
        // Lets the pending show and layout events run, so that the viewport has its size before it
        // is rendered.
        QApplication::processEvents();
    }
    void TearDown() override { ForgetRun(); }

    // This is the window under test, not a QPalette.
    static Window1& palette() { return Window1::Instance(); }

    QImage Rendered() const
    {
        // The viewport leaves out the frame and scroll bars, so y = 0 is the top of its contents,
        // as RowTop assumes.
        QWidget& viewport = *static_cast<QAbstractScrollArea&>(palette().ListBox1().Widget()).viewport();
        QImage image(viewport.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        viewport.render(&image);
        return image;
    }

    // Holds for rows of equal height in a list that is not scrolled. With a height of 18, row 2
    // covers pixel rows 36 to 53.
    static int RowTop(int row) { return row * palette().ListBox1().DefaultRowHeight(); }
    static int RowBottom(int row) { return RowTop(row) + palette().ListBox1().DefaultRowHeight() - 1; }

    // Every pixel of the row's last pixel row has the colour.
    static bool BottomLineIs(const QImage& image, int row, QRgb colour)
    {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, RowBottom(row)) != colour)
                return false;
        }
        return true;
    }

    // The row's background, read at the right end where no text reaches.
    static QRgb BackgroundOf(const QImage& image, int row) { return image.pixel(image.width() - 4, RowTop(row) + 2); }

    // The text's colour: of the pixels right of the indentation and above the bottom line, the
    // one farthest from the background, where a glyph is drawn at full strength.
    static QRgb InkOf(const QImage& image, int row)
    {
        const QRgb background = BackgroundOf(image, row);
        // Starts from the background, so a row without text reports its background as ink.
        QRgb ink = background;
        // Stops short of the bottom line, whose colour could otherwise be taken for the text's.
        for (int y = RowTop(row); y < RowBottom(row); ++y) {
            for (int x = palette().ListBox1().TextIndent(row); x < image.width(); ++x) {
                if (Distance(image.pixel(x, y), background) > Distance(ink, background))
                    ink = image.pixel(x, y);
            }
        }
        return ink;
    }

    static void ExpectText(const QImage& image, int row, QRgb colour)
    {
        // The tolerance allows for smoothed glyph edges and still separates the colours:
        // defaultText is about 197 from black, and highlightedText about 227 from white.
        EXPECT_LT(Distance(InkOf(image, row), colour), 40.0)
            << "row " << row << " text " << std::hex << InkOf(image, row) << " expected " << colour;
    }
};

TEST_F(RowPainting, WithoutSelectionEveryRowHasItsGreyLineAndDefaultText)
{
    // An index of -1 selects nothing.
    palette().ListBox1().SetListIndex(-1);
    const QImage image = Rendered();
    for (int row = 0; row < palette().ListBox1().ListCount(); ++row) {
        EXPECT_TRUE(BottomLineIs(image, row, separatorGrey)) << "row " << row;
        // Only the last pixel row is the handler's: the row above it is the list's own.
        EXPECT_EQ(image.pixel(image.width() - 4, RowBottom(row) - 1), base) << "row " << row;
        ExpectText(image, row, defaultText);
    }
}

TEST_F(RowPainting, SelectedScriptRowIsFilledWithAWhiteLineAndBlackText)
{
    // Rows 0 and 2 are the scripts, of kinds "JS" and "AS".
    for (const int selected : {0, 2}) {
        palette().ListBox1().SetListIndex(selected);
        const QImage image = Rendered();
        EXPECT_EQ(BackgroundOf(image, selected), selectionFill) << "row " << selected;
        // The fill begins at the left edge, before the text's indentation.
        EXPECT_EQ(image.pixel(0, RowTop(selected)), selectionFill) << "row " << selected;
        EXPECT_TRUE(BottomLineIs(image, selected, white)) << "row " << selected;
        ExpectText(image, selected, black);
        // Selecting a row must leave the look of the others alone, including the row selected in
        // the previous round.
        for (int row = 0; row < palette().ListBox1().ListCount(); ++row) {
            if (row == selected)
                continue;
            EXPECT_TRUE(BottomLineIs(image, row, separatorGrey)) << "row " << row;
            ExpectText(image, row, defaultText);
        }
    }
}

TEST_F(RowPainting, SelectedFolderRowKeepsTheHighlightWithWhiteText)
{
    // The kind is told apart ignoring case: "fold" and "FOLD".
    for (const int selected : {1, 3}) {
        palette().ListBox1().SetListIndex(selected);
        const QImage image = Rendered();
        EXPECT_EQ(BackgroundOf(image, selected), highlight) << "row " << selected;
        // No separate line is drawn here: the highlight runs down to the last pixel row.
        EXPECT_TRUE(BottomLineIs(image, selected, highlight)) << "row " << selected;
        // White differs from the palette's highlightedText, so this shows that the handler's
        // colour won.
        ExpectText(image, selected, white);
        EXPECT_TRUE(BottomLineIs(image, 0, separatorGrey));
    }
}

TEST_F(RowPainting, TextHandlerLeavesUnselectedRowsColourAndNeverDrawsItself)
{
    Listbox& list = palette().ListBox1();
    // Row 1 is a folder, the kind whose selected text turns white.
    list.SetListIndex(1);
    QImage pixels(40, 18, QImage::Format_ARGB32);
    for (int row = 0; row < list.ListCount(); ++row) {
        // A new Graphics for each row keeps a colour set for one row from showing up in the next.
        Graphics g(pixels);
        // An arbitrary colour that no other check uses; finding it again afterwards proves the
        // handler did not touch it.
        g.SetForeColor(Color::FromRGB(0x123456));
        // The result is false for the selected row too: the handler sets the colour there and
        // leaves the drawing to the list.
        EXPECT_FALSE(palette().ListBox1_CellTextPaint(list, g, row, 0, 0, 0));
        EXPECT_EQ(g.ForeColor(), row == 1 ? Color::FromRGB(0xFFFFFF) : Color::FromRGB(0x123456)) << "row " << row;
    }
}

TEST_F(RowPainting, KeysReachTheListsOwnHandling)
{
    Listbox& list = palette().ListBox1();
    list.SetListIndex(0);
    // False means the handler did not consume the key.
    EXPECT_FALSE(palette().ListBox1_KeyDown(list, QStringLiteral("a")));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the new selection can be read on the next
    // line: down from row 0 gives row 1.
    QApplication::sendEvent(&list.Widget(), &down);
    EXPECT_EQ(list.ListIndex(), 1);
}

} // namespace
