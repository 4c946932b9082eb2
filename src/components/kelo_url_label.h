#pragma once

#include <QLabel>
#include <QString>
#include <functional>

#include "tool/url_label_logic.h"

class QUrl;

// A label that behaves like a hyperlink: hand cursor, another colour and an underline while
// the mouse is over it, and a click hands the composed URL to the desktop's handler.
class TKeloUrlLabel : public QLabel {
    Q_OBJECT
    // For forms: the target as the form file gives it.
    Q_PROPERTY(QString URL READ URLText WRITE SetURLText)
    Q_PROPERTY(int URLType READ URLTypeIndex WRITE SetURLTypeIndex)

  public:
    explicit TKeloUrlLabel(QWidget* parent = nullptr);

    // Changes the label's properties through their rules, then shows the result.
    void Change(const std::function<void(UrlLabelLogic&)>& change);
    const UrlLabelLogic& Logic() const { return logic_; }
    std::string ComposeUrl() const { return logic_.ComposeUrl(); }

    // The hint is shown as a tooltip only when this is on; it is off unless switched on.
    void SetShowHint(bool on);

    // Hands the text to the desktop's URL handler as one argument; the answer is not looked at.
    void OpenUrl(const std::string& text);

    std::function<void(TKeloUrlLabel*)> OnMouseEnter;
    std::function<void(TKeloUrlLabel*)> OnMouseLeave;
    // How a URL is opened; the desktop's handler unless a test puts something else here.
    std::function<void(const QUrl&)> Opener;

    QString URLText() const { return QString::fromStdString(logic_.URL()); }
    void SetURLText(const QString& url);
    int URLTypeIndex() const { return logic_.URLType(); }
    void SetURLTypeIndex(int type);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Show();

    UrlLabelLogic logic_;
    bool showHint_ = false;
};
