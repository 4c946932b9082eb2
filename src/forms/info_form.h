#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "main/modal_form.h"

namespace Ui {
class TFInfo;
}
class TKeloUrlLabel;

// Where the about box's link leads: the project's web page when there is one, else the guide
// that comes with the program, opened as a file.
struct AboutLink {
    QString guidePath;   // full path of the guide
    QString projectUrl;  // empty: none
};

// The about box: the program's icon, name and version, where to get it, a disclaimer and "Ok".
class TFInfo : public QDialog, public ModalForm {
  public:
    // Centred on its owner, the main window.
    TFInfo(QWidget* owner, const AboutLink& link);
    ~TFInfo() override;

    int ShowModal() override { return exec(); }
    TKeloUrlLabel& Link();

  private:
    void SetLink(const QString& caption, const QString& url);
    void LayOutLinkLine();

    std::unique_ptr<Ui::TFInfo> ui_;
};

// Makes about boxes owned by the main window.
class QtInfoFormFactory : public InfoFormFactory {
  public:
    QtInfoFormFactory(QWidget& owner, AboutLink link) : owner_(owner), link_(std::move(link)) {}
    std::unique_ptr<ModalForm> CreateInfoForm() override {
        return std::make_unique<TFInfo>(&owner_, link_);
    }

  private:
    QWidget& owner_;
    AboutLink link_;
};
