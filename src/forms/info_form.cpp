#include "forms/info_form.h"

#include <QPixmap>

#include "components/kelo_url_label.h"
#include "forms/form_font.h"
#include "forms/vardel_icon.h"
#include "tool/version.h"
#include "ui_info_form.h"

TFInfo::TFInfo(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFInfo>()) {
    ui_->setupUi(this);
    // Heights in pixels, which the form file cannot hold.
    setFont(FormFont(11));
    ui_->Label4->setFont(FormFont(16));
    ui_->Label9->setFont(FormFont(13));
    ui_->KeloUrlLabel1->setFont(FormFont(11, QStringLiteral("Tahoma")));
    setFixedSize(size());

    ui_->Image1->setPixmap(QPixmap(kVardelIconXpm));
    ui_->Label4->setText(QStringLiteral("Vardel Software Version %1").arg(kVardelVersion));
    // Labels without a size of their own are as wide as their text.
    for (QLabel* label : {ui_->Label5, ui_->Label11, ui_->Label6, ui_->Label2, ui_->Label3,
                          ui_->Label1, ui_->Label7, ui_->Label8, ui_->Label10}) {
        label->resize(label->sizeHint().width(), 13);
    }
}

TFInfo::~TFInfo() = default;

TKeloUrlLabel& TFInfo::Link() {
    return *ui_->KeloUrlLabel1;
}
