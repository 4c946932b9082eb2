#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The kinds of link target, in their stored order.
enum TUrlType {
    utCustom,
    utFile,
    utFtp,
    utGopher,
    utHttp,
    utHttps,
    utMail,
    utNews,
    utTelnet,
    utWais,
};

// Every occurrence of `pattern` in `source`, compared without regard to letter case, replaced
// by `replacement`; replaced text is not searched again, the rest keeps its case.
std::string ReplaceAllText(const std::string& pattern, const std::string& replacement,
                           const std::string& source);

// Colour as 0xRRGGBB.
inline constexpr uint32_t kRgbBlue = 0x0000FF;
inline constexpr uint32_t kRgbNavy = 0x000080;

// The look of the label's font that hovering changes.
struct UrlFontLook {
    uint32_t colour = kRgbNavy;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const UrlFontLook&) const = default;
};

// The state and rules of a link label, apart from showing it: the target it composes, the hint
// kept equal to that target, and the colour and style of its font while the mouse passes.
class UrlLabelLogic {
  public:
    UrlLabelLogic();

    std::string ComposeUrl() const;

    uint32_t ActiveColor() const { return activeColor_; }
    void SetActiveColor(uint32_t colour) { activeColor_ = colour; }
    const std::string& Bcc() const { return bcc_; }
    void SetBcc(const std::string& text);
    const std::string& Cc() const { return cc_; }
    void SetCc(const std::string& text);
    // Does not rebuild the hint.
    const std::string& CustomURLType() const { return customUrlType_; }
    void SetCustomURLType(const std::string& text) { customUrlType_ = text; }
    // Off leaves the font underlined for good; on takes the underline away.
    bool DetectMouse() const { return detectMouse_; }
    void SetDetectMouse(bool on);
    uint32_t InactiveColor() const { return inactiveColor_; }
    void SetInactiveColor(uint32_t colour) { inactiveColor_ = colour; }
    const std::vector<std::string>& MailBody() const { return mailBody_; }
    void SetMailBody(const std::vector<std::string>& lines);
    const std::string& MailSubject() const { return mailSubject_; }
    void SetMailSubject(const std::string& text);
    bool ShowUrlHint() const { return showUrlHint_; }
    void SetShowUrlHint(bool on);
    bool UnderlineOnEnter() const { return underlineOnEnter_; }
    void SetUnderlineOnEnter(bool on) { underlineOnEnter_ = on; }
    TUrlType URLType() const { return urlType_; }
    void SetURLType(TUrlType type);
    const std::string& URL() const { return url_; }
    void SetURL(const std::string& text);

    // The label's hint text; others may set it too.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& text) { hint_ = text; }
    UrlFontLook& Font() { return font_; }
    const UrlFontLook& Font() const { return font_; }

    void MouseEnter();
    void MouseLeave();

  private:
    void RebuildHint();

    uint32_t activeColor_ = kRgbBlue;
    std::string bcc_;
    std::string cc_;
    std::string customUrlType_;
    bool detectMouse_ = true;
    uint32_t inactiveColor_ = kRgbNavy;
    std::vector<std::string> mailBody_;
    std::string mailSubject_;
    bool showUrlHint_ = false;
    bool underlineOnEnter_ = true;
    TUrlType urlType_ = utHttp;
    std::string url_;
    std::string hint_;
    UrlFontLook font_;
};
