/*
 * Checks the quality plot pixel by pixel, together with the window's opening, closing and layout.
 * The window is opened through the main form's menu handler, since a plot on a hidden window draws
 * nothing. Each plotted interval fills a column four pixels wide at 4 * second with a value mark,
 * a cursor tick on the bottom row and a red tick. FLastX holds the left edge of the last column,
 * or -8 after opening, and that start value makes the next plot clear the picture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <ostream>
#include <string>

#include "forms/form_font.h"
#include "forms/quality_form.h"
#include "main/fake_services.h"

namespace {

// Sixty columns of four pixels take x = 0 to 239, so column 240 stays white.
constexpr int kWidth = 241;
constexpr int kHeight = 177;
constexpr int kCursorRow = kHeight - 1;
// Row 102, which is also where a value of 150 lands: 177 - 150 / 2.
constexpr int kRedRow = kHeight - 75;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

// The quality window behind a main window on fake services, opened from the menu.
class QualityFormTest : public ::testing::Test, protected FakeServices {
  protected:
    void Open() { form.MQualityClick(); }
    // Found by object name; renaming the button makes findChild return null and the click crash.
    void ClickOk() { quality.findChild<QPushButton*>(QStringLiteral("BOk"))->click(); }
    QRgb Pixel(int x, int y) const { return quality.Picture().pixel(x, y); }

    // What a column plotted last with a mark on `markRow` (none when it lies off the plot)
    // shows at (x, y); `cursor` when it still carries the cursor tick.
    static QRgb Expected(int y, std::optional<int> markRow, bool cursor) {
        // Red is tested first because the red tick covers a value mark on the same row, as with
        // 150 and 151.
        if (y == kRedRow) {
            return kRed;
        }
        if ((cursor && y == kCursorRow) || (markRow && y == *markRow)) {
            return kBlack;
        }
        return kWhite;
    }

    void ExpectColumn(int second, std::optional<int> markRow, bool cursor) const {
        for (int x = 4 * second; x < 4 * second + 4; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                // ASSERT leaves the helper at the first wrong pixel, so one bad column gives one
                // message instead of hundreds; the calling test still goes on.
                ASSERT_EQ(Pixel(x, y), Expected(y, markRow, cursor))
                    << "second " << second << " at (" << x << ", " << y << ")";
            }
        }
    }

    // The range is half open: fromX belongs to the plotted part, toX is already expected to be
    // white.
    void ExpectBlankOutside(int fromX, int toX) const {
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 0; y < kHeight; ++y) {
                if (x < fromX || x >= toX) {
                    ASSERT_EQ(Pixel(x, y), kWhite) << "at (" << x << ", " << y << ")";
                }
            }
        }
    }

    // The order matters: the quality window is a child of mainWindow and must be destroyed first,
    // or the parent would delete a member. The form, which points to the quality window, goes
    // before both.
    QWidget mainWindow;
    TFQuality quality{&mainWindow};
    TMainForm form{Services({.quality = &quality, .qualityWindow = &quality})};
};

struct PlotCase {
    std::string name;
    int32_t milliseconds;
    int32_t second;
    std::optional<int> markRow;  // none: no value mark on the plot
};

// GoogleTest finds this by its name and signature and prints the case name in failures instead of
// the raw bytes.
void PrintTo(const PlotCase& c, std::ostream* os) {
    *os << c.name;
}

class QualityPlotCase : public QualityFormTest, public ::testing::WithParamInterface<PlotCase> {};

// One interval on a freshly opened window: its column alone shows, with cursor and red tick.
TEST_P(QualityPlotCase, DrawsTheColumnOfItsSecond) {
    const PlotCase& c = GetParam();
    Open();
    quality.PlotInterval(c.milliseconds, c.second);
    // The size comes first, because the pixel checks below read coordinates up to kWidth and
    // kHeight.
    ASSERT_EQ(quality.Picture().size(), QSize(kWidth, kHeight));
    ExpectColumn(c.second, c.markRow, true);
    ExpectBlankOutside(4 * c.second, 4 * c.second + 4);
    EXPECT_EQ(quality.FLastX, 4 * c.second);
}

// The mark's row is 177 - value / 2 in whole numbers: 100 gives 127, 355 gives 177 - 177 = 0, 356
// gives -1 and falls off the top, 1 gives 177 and falls off the bottom. Values above 1000 lose
// their thousands first, so 2150 counts as 150 and lands on row 102, while 1000 itself stays and
// lies far above the plot.
INSTANTIATE_TEST_SUITE_P(
    Values, QualityPlotCase,
    ::testing::Values(PlotCase{"Mark100AtSecond7", 100, 7, 127},
                      PlotCase{"ZeroLiesBelowThePlot", 0, 10, std::nullopt},
                      PlotCase{"OneLiesBelowThePlot", 1, 10, std::nullopt},
                      PlotCase{"TwoLandsOnTheCursorRow", 2, 10, kCursorRow},
                      PlotCase{"Mark150HiddenUnderTheRedTick", 150, 10, kRedRow},
                      PlotCase{"Mark151HiddenUnderTheRedTick", 151, 10, kRedRow},
                      PlotCase{"Mark200", 200, 10, 77}, PlotCase{"Mark354OnTheTopRow", 354, 10, 0},
                      PlotCase{"Mark355OnTheTopRow", 355, 10, 0},
                      PlotCase{"Mark356AboveThePlot", 356, 10, std::nullopt},
                      PlotCase{"Thousand1IsNotFolded", 1000, 10, std::nullopt},
                      PlotCase{"Thousand1001FoldsToOne", 1001, 10, std::nullopt},
                      PlotCase{"Thousand1100FoldsTo100", 1100, 10, 127},
                      PlotCase{"Thousand2150FoldsTo150", 2150, 10, kRedRow},
                      PlotCase{"NegativeOneShowsNoMark", -1, 10, std::nullopt},
                      PlotCase{"NegativeShowsNoMark", -500, 10, std::nullopt},
                      PlotCase{"Second0", 100, 0, 127},
                      PlotCase{"Second59EndsAtColumn239", 100, 59, 127}),
    [](const auto& tp) { return tp.param.name; });

// Column 6 covers x = 24 to 27 and column 7 covers 28 to 31; both carry red on row 102, which
// makes one unbroken line.
TEST_F(QualityFormTest, NextColumnErasesThePreviousCursorAndTheRedTicksJoin) {
    Open();
    quality.PlotInterval(2, 6);  // on the cursor row: erased with the cursor
    quality.PlotInterval(200, 7);
    ExpectColumn(6, std::nullopt, false);
    ExpectColumn(7, 77, true);
    ExpectBlankOutside(24, 32);
}

// The mark of 100 on row 127 must turn white again when the same column is redrawn with 200.
TEST_F(QualityFormTest, SameSecondAgainShowsOnlyTheSecondValue) {
    Open();
    quality.PlotInterval(100, 7);
    quality.PlotInterval(200, 7);
    ExpectColumn(7, 77, true);
    ExpectBlankOutside(28, 32);
}

TEST_F(QualityFormTest, ColumnsKeepThePreviousMinuteUntilPlottedAgain) {
    Open();
    quality.PlotInterval(100, 5);
    quality.PlotInterval(200, 6);
    // Plotting 59 takes the cursor off column 6, and the next plot takes it off column 59; the
    // value marks stay.
    quality.PlotInterval(100, 59);
    quality.PlotInterval(200, 5);  // the next minute reaches column 5 only
    ExpectColumn(5, 77, true);
    ExpectColumn(6, 77, false);
    ExpectColumn(59, 127, false);
}

// Only the first plot after opening clears the picture, not the one after second 0.
TEST_F(QualityFormTest, SecondOneKeepsThePreviousMinutesColumns) {
    Open();
    quality.PlotInterval(100, 58);
    quality.PlotInterval(200, 0);
    // After second 0 FLastX is 0, which must not be taken for the -8 of a fresh opening.
    quality.PlotInterval(100, 1);
    ExpectColumn(58, 127, false);
    ExpectColumn(0, 77, false);
    ExpectColumn(1, 127, true);
}

TEST_F(QualityFormTest, HiddenWindowDrawsNothingAndKeepsTheLastColumn) {
    Open();
    quality.PlotInterval(100, 5);
    ClickOk();
    ASSERT_FALSE(quality.isVisible());
    // A deep copy, so that later drawing cannot change the image it is compared with.
    const QImage before = quality.Picture().copy();
    quality.PlotInterval(200, 9);
    EXPECT_EQ(quality.Picture(), before);
    // Still 4 * 5, the column of the last interval that was drawn.
    EXPECT_EQ(quality.FLastX, 20);
}

TEST_F(QualityFormTest, FirstPlotAfterReopeningClearsEarlierColumns) {
    Open();
    quality.PlotInterval(100, 5);
    quality.PlotInterval(200, 6);
    ClickOk();
    Open();
    EXPECT_EQ(quality.FLastX, -8);
    ASSERT_FALSE(quality.Picture().isNull());  // the old picture shows until the next plot
    // x = 20 is the left edge of second 5, and row 127 is the mark of its value 100.
    EXPECT_EQ(Pixel(20, 127), kBlack);
    quality.PlotInterval(100, 10);
    ExpectColumn(10, 127, true);
    ExpectBlankOutside(40, 44);
}

TEST_F(QualityFormTest, ChoosingTheMenuAgainWhileOpenOnlyRestartsThePlot) {
    Open();
    quality.move(300, 200);
    quality.PlotInterval(100, 5);
    Open();
    EXPECT_TRUE(quality.isVisible());
    // Opening a hidden window centres it on the main window; choosing the menu while it is open
    // must leave it where the user moved it.
    EXPECT_EQ(quality.pos(), QPoint(300, 200));
    EXPECT_EQ(quality.FLastX, -8);
    quality.PlotInterval(100, 6);
    // Column 5 is gone, so the restart cleared the picture even though the window was never
    // closed.
    ExpectBlankOutside(24, 28);
}

TEST_F(QualityFormTest, CaptionShowsUntilTheFirstPlotThenThePictureCoversIt) {
    EXPECT_FALSE(quality.isVisible());  // made hidden
    EXPECT_EQ(quality.FLastX, -8);
    // Plotted while hidden, so no picture is created.
    quality.PlotInterval(100, 5);
    EXPECT_TRUE(quality.Picture().isNull());

    Open();
    const auto* panel = quality.findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), QStringLiteral("kein Signal.... bitte warten"));
    QImage shown = quality.grab().toImage();
    int dark = 0;  // the caption's letters in the middle of the panel
    // The panel starts at (8, 8) in the window, hence the offsets. Dark pixels are counted rather
    // than compared, so the check does not depend on the exact letter shapes.
    for (int y = 8 + 70; y < 8 + 110; ++y) {
        for (int x = 8 + 20; x < 8 + 220; ++x) {
            dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);

    quality.PlotInterval(100, 7);
    // QImage counts images of different formats as unequal, so the grab is converted before it is
    // compared with the picture.
    shown = quality.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(8, 8, kWidth, kHeight), quality.Picture());
}

TEST_F(QualityFormTest, LayoutOfTheWindow) {
    EXPECT_EQ(quality.windowTitle(), QStringLiteral("Signal Qualität"));
    EXPECT_EQ(quality.size(), QSize(256, 225));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(quality.minimumSize(), quality.maximumSize());
    EXPECT_FALSE(quality.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(quality.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    const auto* ok = quality.findChild<QPushButton*>(QStringLiteral("BOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(96, 192, 75, 25));
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    const auto* panel = quality.findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(8, 8, 242, 177));
    const auto* image = panel->findChild<QWidget*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(0, 0, 241, 177));
    EXPECT_EQ(quality.font(), FormFont(11));  // the form's em of 11 pixels
}

TEST(QualityFormPlacement, OpensCentredOnTheMainWindow) {
    QWidget main;
    main.setGeometry(400, 300, 122, 33);
    main.show();
    TFQuality quality(&main);
    quality.ShowWindow();
    const QPoint centre = quality.frameGeometry().center();
    // One pixel of tolerance, because QRect::center rounds to whole pixels when a side is even.
    EXPECT_NEAR(centre.x(), main.frameGeometry().center().x(), 1);
    EXPECT_NEAR(centre.y(), main.frameGeometry().center().y(), 1);
}

}  // namespace
