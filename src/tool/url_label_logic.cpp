/*
 * Composes a link target from stored parts and keeps a hint text and the hover look of a font.
 * ComposeUrl derives the target afresh on every call. Setters that affect the hint store their
 * value first and then call RebuildHint, which overwrites hint_ while showUrlHint_ is on. The
 * mouse handlers touch only font_, and do nothing while detectMouse_ is off.
 */
#include "tool/url_label_logic.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* Prefix(TUrlType type) {
    switch (type) {
        case utCustom:
            return "";
        case utFile:
            return "file://";
        case utFtp:
            return "ftp://";
        case utGopher:
            return "gopher://";
        case utHttp:
            return "http://";
        case utHttps:
            return "https://";
        case utMail:
            return "mailto:";
        case utNews:
            return "news:";
        case utTelnet:
            return "telnet:";
        case utWais:
            return "wais:";
    }
    return "";
}

}  // namespace

std::string ReplaceAllText(const std::string& pattern, const std::string& replacement,
                           const std::string& source) {
    // An empty pattern would match without moving the search position forward, and the loop would
    // never end.
    if (pattern.empty()) {
        return source;
    }
    // Matches are found in the lower-cased copy but cut from source; this works because Lower maps
    // byte for byte and so keeps every position.
    const std::string lowerPattern = Lower(pattern);
    const std::string lowerSource = Lower(source);
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = lowerSource.find(lowerPattern, from);
        if (at == std::string::npos) {
            break;
        }
        result.append(source, from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result.append(source, from);
    return result;
}

UrlLabelLogic::UrlLabelLogic() {
    SetShowUrlHint(true);
}

std::string UrlLabelLogic::ComposeUrl() const {
    std::string result = urlType_ == utCustom ? customUrlType_ : Prefix(urlType_);
    result += url_;
    if (urlType_ != utMail) {
        return result;
    }
    std::string body;
    for (const std::string& line : mailBody_) {
        // The last line gets a line break too: the lines "a" and "b" end up as "a%0D%0Ab%0D%0A".
        // Without lines the body stays empty and is left out below.
        body += line + "\r\n";
    }
    body = ReplaceAllText("\r\n", "%0D%0A", body);
    const std::pair<const char*, const std::string*> parts[] = {
        {"Subject=", &mailSubject_}, {"Body=", &body}, {"Bcc=", &bcc_}, {"Cc=", &cc_}};
    // The first non-empty part is joined with '?', later ones with '&': url_ "x", subject "Hi" and
    // Cc "y" give "mailto:x?Subject=Hi&Cc=y".
    bool first = true;
    for (const auto& [key, value] : parts) {
        if (value->empty()) {
            continue;
        }
        result += first ? "?" : "&";
        result += key;
        result += *value;
        first = false;
    }
    return result;
}

void UrlLabelLogic::RebuildHint() {
    if (showUrlHint_) {
        hint_ = ComposeUrl();
    }
}

void UrlLabelLogic::SetBcc(const std::string& text) {
    bcc_ = text;
    RebuildHint();
}

void UrlLabelLogic::SetCc(const std::string& text) {
    cc_ = text;
    RebuildHint();
}

void UrlLabelLogic::SetDetectMouse(bool on) {
    detectMouse_ = on;
    font_.underline = !on;
}

void UrlLabelLogic::SetMailBody(const std::vector<std::string>& lines) {
    mailBody_ = lines;
    RebuildHint();
}

void UrlLabelLogic::SetMailSubject(const std::string& text) {
    mailSubject_ = text;
    RebuildHint();
}

void UrlLabelLogic::SetShowUrlHint(bool on) {
    showUrlHint_ = on;
    if (on) {
        hint_ = ComposeUrl();
    } else if (hint_ == ComposeUrl()) {
        // Only a hint equal to the composed target is removed; a different text set through
        // SetHint stays.
        hint_.clear();
    }
}

void UrlLabelLogic::SetURLType(TUrlType type) {
    urlType_ = type;
    RebuildHint();
}

void UrlLabelLogic::SetURL(const std::string& text) {
    url_ = text;
    RebuildHint();
}

void UrlLabelLogic::MouseEnter() {
    if (!detectMouse_) {
        return;
    }
    font_.colour = activeColor_;
    if (underlineOnEnter_) {
        // Replaces the whole look, so bold, italic and strike-out go as well; with
        // underlineOnEnter_ off they last until MouseLeave.
        font_ = UrlFontLook{activeColor_, false, false, true, false};
    }
}

void UrlLabelLogic::MouseLeave() {
    if (!detectMouse_) {
        return;
    }
    font_ = UrlFontLook{inactiveColor_, false, false, false, false};
}
