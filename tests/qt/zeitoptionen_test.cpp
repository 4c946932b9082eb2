/*
 * Drives the options dialog that MenZeitClick opens and checks what comes out of it. A test
 * prepares the form's fields, then hands Open a lambda that works the real Qt controls by object
 * name while the dialog is up. The lambda ends with a click on BOK, which takes the values, or
 * with close(), which drops them. Expectations placed after Open read the result from the form's
 * fields, the settings text in the file store and the stay-on-top request recorded for the window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/qt_settings_dialog_factory.h"
#include "forms/spin_edit.h"
#include "main/dialog_form_fixture.h"
#include "qt/modal_dialog.h"

namespace {

class ZeitoptionenTest : public DialogFormTest<QtSettingsDialogFactory> {
  protected:
    // Opens the dialog from the menu handler and lets `user` act on it.
    void Open(std::function<void(QDialog&)> user) {
        // The callback has to be in place before the click, because the handler runs a modal
        // dialog and returns only once that is closed.
        WhenModalShown(std::move(user));
        form.MenZeitClick();
    }
    // No colour group is named, so the palette's current group counts; QWidget::palette() sets it
    // from the widget's state, and a disabled label therefore answers with the Disabled colour.
    static QColor TextColour(QLabel& label) { return label.palette().color(QPalette::WindowText); }
};

TEST_F(ZeitoptionenTest, ThresholdFollowsUhrzeitStellen) {
    // The form otherwise starts with this flag true; false opens the box unticked, so the first
    // click below ticks it and the second unticks it.
    form.FSetClock = false;
    const QColor dark = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    // With equal colours the label checks below would hold in either state and prove nothing.
    ASSERT_NE(dark, grey);
    Open([&](QDialog& d) {
        auto& setzen = Control<QCheckBox>(d, "CBSetzen");
        auto& maxDiff = Control<TSpinEdit>(d, "SEMaxDiff");
        auto& sekunden = Control<QLabel>(d, "Label3");
        EXPECT_FALSE(setzen.isChecked());
        EXPECT_FALSE(maxDiff.isEnabled());
        EXPECT_EQ(TextColour(sekunden), grey);
        setzen.click();
        EXPECT_TRUE(maxDiff.isEnabled());
        EXPECT_EQ(TextColour(sekunden), dark);
        setzen.click();
        EXPECT_FALSE(maxDiff.isEnabled());
        EXPECT_EQ(TextColour(sekunden), grey);
        d.close();
    });
}

struct SpinCase {
    const char* name;
    const char* field;
    const char* typed;
    // A pointer to member lets each row name the form field in which its typed text must arrive.
    int32_t TMainForm::*setting;
    int32_t expected;
};

class ZeitoptionenSpinTest : public ZeitoptionenTest,
                             public ::testing::WithParamInterface<SpinCase> {};

TEST_P(ZeitoptionenSpinTest, TypedTextGivesTheSetting) {
    const SpinCase& c = GetParam();
    // The starting values differ from every expected result, so a setting that OK leaves untouched
    // fails its case.
    form.FSummerOffset = 1;
    form.FWinterOffset = 1;
    form.FMaxDiff = 10;
    Open([&](QDialog& d) {
        TypeOver(Control<TSpinEdit>(d, c.field), QString::fromLatin1(c.typed));
        Control<QPushButton>(d, "BOK").click();
    });
    EXPECT_EQ(form.*c.setting, c.expected);
}

// Text without a number falls to the lower bound, not to 0: an emptied SESZ gives -24, while an
// emptied SEMaxDiff gives 0 because its range starts there. Numbers above the range are cut to its
// top, so 30 becomes 24 and 99999 becomes 3600.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZeitoptionenSpinTest,
    ::testing::Values(SpinCase{"EmptiedSummerOffset", "SESZ", "", &TMainForm::FSummerOffset, -24},
                      SpinCase{"EmptiedThreshold", "SEMaxDiff", "", &TMainForm::FMaxDiff, 0},
                      SpinCase{"LoneMinus", "SEWZ", "-", &TMainForm::FWinterOffset, -24},
                      SpinCase{"WinterThirty", "SEWZ", "30", &TMainForm::FWinterOffset, 24},
                      SpinCase{"LettersAreNotTaken", "SEWZ", "x5", &TMainForm::FWinterOffset, 5},
                      SpinCase{"NegativeInRange", "SESZ", "-3", &TMainForm::FSummerOffset, -3},
                      SpinCase{"ThresholdBeyondAnHour", "SEMaxDiff", "99999", &TMainForm::FMaxDiff,
                               3600}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ZeitoptionenTest, ArrowsStepWithinTheRange) {
    form.FWinterOffset = 23;
    Open([&](QDialog& d) {
        auto& wz = Control<TSpinEdit>(d, "SEWZ");
        wz.stepUp();
        // The first step goes from 23 to 24; this one must stay at 24. The value is read before
        // OK, so the spin box itself has to hold the limit.
        wz.stepUp();
        EXPECT_EQ(wz.Value(), 24);
        Control<QPushButton>(d, "BOK").click();
    });
    EXPECT_EQ(form.FWinterOffset, 24);
}

TEST_F(ZeitoptionenTest, OkTakesTheBoxesAndWritesTheFileAndTheZOrder) {
    Open([&](QDialog& d) {
        Control<QCheckBox>(d, "CBStayOnTop").click();
        Control<QCheckBox>(d, "CBTaskleiste").click();
        Control<QCheckBox>(d, "CBnur_DCFZeit").click();  // ticked before
        Control<QPushButton>(d, "BOK").click();
    });
    EXPECT_TRUE(form.FStayOnTop);
    EXPECT_TRUE(form.FStartInTray);
    EXPECT_FALSE(form.FDcfTimeOnly);
    EXPECT_EQ(window.stayOnTop, true);
    const std::string& ini = files.files[kDialogIni];
    // Max_Diff and Com_Port are not touched in this test: OK writes the other settings along with
    // the changed boxes.
    for (const char* line :
         {"StayOnTop=1\n", "InTaskleiste=1\n", "nur_DCFZeit=0\n", "Max_Diff=2\n", "Com_Port=1\n"}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
    }
}

TEST_F(ZeitoptionenTest, TheTitleBarCloseChangesNothing) {
    Open([&](QDialog& d) {
        TypeOver(Control<TSpinEdit>(d, "SESZ"), "5");
        Control<QCheckBox>(d, "CBStayOnTop").click();
        Control<QCheckBox>(d, "CBSetzen").click();
        d.close();
    });
    EXPECT_EQ(form.FSummerOffset, 0);
    EXPECT_FALSE(form.FStayOnTop);
    EXPECT_TRUE(form.FSetClock);
    EXPECT_TRUE(files.files.empty());
    // An empty optional means the window was never asked to change its Z order, which differs from
    // being asked for false.
    EXPECT_FALSE(window.stayOnTop.has_value());
}

TEST_F(ZeitoptionenTest, TheFormAsItsTableDrawsIt) {
    Open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Optionen");
        EXPECT_EQ(d.size(), QSize(271, 177));
        EXPECT_EQ(Control<QGroupBox>(d, "GroupBox3").geometry(), QRect(8, 8, 153, 49));
        EXPECT_EQ(Control<QGroupBox>(d, "GroupBox3").title(),
                  QString::fromUtf8("min. Zeitdifferenz für Stellen"));
        EXPECT_EQ(Control<TSpinEdit>(d, "SESZ").geometry(), QRect(16, 16, 65, 22));
        EXPECT_EQ(Control<QPushButton>(d, "BOK").geometry(), QRect(176, 136, 75, 25));
        EXPECT_TRUE(Control<QPushButton>(d, "BOK").isDefault());
        // pixelSize() returns -1 for a font sized in points, so the comparison has meaning only
        // while the dialog sizes its fonts in pixels.
        EXPECT_GT(Control<QLabel>(d, "Label1").font().pixelSize(),
                  Control<QCheckBox>(d, "CBSetzen").font().pixelSize());  // 10 against 8 points
        // Every unit label fits its place.
        for (QLabel* label : d.findChildren<QLabel*>()) {
            EXPECT_LE(label->sizeHint().width(), label->width())
                << label->objectName().toStdString();
        }
        d.close();
    });
}

}  // namespace
