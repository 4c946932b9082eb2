#include "forms/info_form.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QUrl>

#include "components/kelo_url_label.h"
#include "forms/form_font.h"
#include "forms/program_icon.h"
#include "platform/qt/window_decorations.h"
#include "tool/version.h"
#include "ui_info_form.h"

TFInfo::TFInfo(QWidget* owner, const AboutLink& link)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFInfo>()) {
    ui_->setupUi(this);
    // Heights of the em in pixels, which the form file cannot hold.
    setFont(FormFont(11));
    ui_->Label4->setFont(FormFont(16));
    ui_->Label9->setFont(FormFont(13));
    ui_->KeloUrlLabel1->setFont(FormFont(11, QStringLiteral("Tahoma")));
    setFixedSize(size());
    AskForNoBorderIcons(*this);
    KeepOffTaskbar(*this);

    ui_->Image1->setPixmap(ProgramIconPixmap());
    ui_->Label4->setText(QStringLiteral("Vardel Software Version %1").arg(kVardelVersion));
    if (link.projectUrl.isEmpty()) {
        // As a file URL, so that no character of the path is taken for part of an address.
        SetLink(QFileInfo(link.guidePath).fileName(),
                QUrl::fromLocalFile(link.guidePath).toString(QUrl::FullyEncoded));
    } else {
        ui_->Label5->setText(
            QStringLiteral("Die aktuelle Version dieser Software gibt es kostenlos"));
        ui_->Label11->setText(QStringLiteral("im Internet unter"));
        SetLink(link.projectUrl, link.projectUrl);
    }
    // Labels without a size of their own are as wide as their text.
    for (QLabel* label : {ui_->Label5, ui_->Label11, ui_->Label6, ui_->Label2, ui_->Label3,
                          ui_->Label1, ui_->Label7, ui_->Label8, ui_->Label10}) {
        label->resize(label->sizeHint().width(), 13);
    }
    LayOutLinkLine();
}

TFInfo::~TFInfo() = default;

TKeloUrlLabel& TFInfo::Link() {
    return *ui_->KeloUrlLabel1;
}

void TFInfo::LayOutLinkLine() {
    // One line of text: the link follows its lead-in after a blank, the end follows the link,
    // each as wide as its text.
    QLabel& lead = *ui_->Label11;
    TKeloUrlLabel& link = *ui_->KeloUrlLabel1;
    QLabel& end = *ui_->Label6;
    link.move(lead.x() + lead.width() + lead.fontMetrics().horizontalAdvance(QLatin1Char(' ')),
              lead.y());
    link.resize(link.fontMetrics().horizontalAdvance(link.text()), link.height());
    end.move(link.x() + link.width(), lead.y());
}

void TFInfo::SetLink(const QString& caption, const QString& url) {
    TKeloUrlLabel& label = *ui_->KeloUrlLabel1;
    label.SetURLText(url);
    // The label keeps its size: a caption too long for it is shortened in the middle.
    label.setText(label.fontMetrics().elidedText(caption, Qt::ElideMiddle, label.width()));
}
