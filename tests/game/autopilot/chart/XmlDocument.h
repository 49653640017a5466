/*
 * Parses a text in a single forward pass into a flat list of elements that tests query by class.
 * Read creates the document and a Reader that fills it; the reader's methods share one position
 * and return false on failure, which unwinds to Document and ends the pass. Nesting is kept only
 * during parsing, as a stack of indices of the open elements, and text goes to the innermost of
 * them. Callers should look at problem first, since a failed read still returns the elements found
 * before it.
 */
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game_testing {

// A strict reader of the XML the game writes (its SVG pictures), for tests, the project having
// no XML library: it refuses what a browser would refuse (unbalanced or crossed tags, a raw '<'
// or a bare '&' in text or attributes, an unknown entity, a repeated attribute, a control
// character, more than one root) and otherwise lists every element in document order.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;  // values with their references resolved
    std::string text;                               // the element's own text, resolved

    // Padding both sides with spaces makes this a whole-word match: "win" is found in "marker win"
    // but not in "win-window".
    bool HasClass(std::string_view word) const {
        const auto it = attributes.find("class");
        if (it == attributes.end()) {
            return false;
        }
        const std::string padded = " " + it->second + " ";
        return padded.find(" " + std::string(word) + " ") != std::string::npos;
    }
};

struct XmlDocument {
    std::string problem;  // empty when the text is well formed
    std::vector<XmlElement> elements;

    // The pointers lead into elements, in document order, and stay valid only while the document
    // lives and its list is unchanged. Keep the document in a variable instead of calling this on
    // a temporary.
    std::vector<const XmlElement*> WithClass(std::string_view word) const {
        std::vector<const XmlElement*> found;
        for (const XmlElement& e : elements) {
            if (e.HasClass(word)) {
                found.push_back(&e);
            }
        }
        return found;
    }

    static XmlDocument Read(std::string_view text) {
        XmlDocument doc;
        Reader reader{text, 0, doc};
        reader.Document();
        return doc;
    }

private:
    struct Reader {
        std::string_view s;
        // Byte offset of the next unread character. It must not pass s.size(), because substr in
        // Looking throws beyond the end; exactly at the end Looking just returns false.
        std::size_t at;
        XmlDocument& doc;

        // Keeps the first problem only, and returns false so that a caller can report and leave in
        // one statement.
        bool Fail(const std::string& what) {
            if (doc.problem.empty()) {
                doc.problem = "at byte " + std::to_string(at) + ": " + what;
            }
            return false;
        }
        bool Looking(std::string_view word) const { return s.substr(at, word.size()) == word; }
        void Spaces() {
            while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) {
                ++at;
            }
        }
        static bool NameChar(char c, bool first) {
            const bool letter = std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':';
            return first ? letter
                         : letter || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
                               c == '.';
        }
        bool Name(std::string& name) {
            const std::size_t start = at;
            // Digits, '-' and '.' are allowed only after the first character, so "font-size" is a
            // name and "2x" is not.
            while (at < s.size() && NameChar(s[at], at == start)) {
                ++at;
            }
            name = std::string(s.substr(start, at - start));
            return !name.empty() || Fail("expected a name");
        }
        bool Skip(std::string_view open, std::string_view close) {
            // The search starts behind the opening mark, so the dashes of "<!-->" cannot serve as
            // the closing ones too.
            const std::size_t end = s.find(close, at + open.size());
            if (end == std::string_view::npos) {
                return Fail("unclosed " + std::string(open));
            }
            at = end + close.size();
            return true;
        }
        // Character data up to `stop`, references resolved, appended to `out`.
        bool Chars(char stop, std::string& out) {
            // Stops in front of the stop character or at the end of the input and returns true for
            // both, so the caller has to tell them apart.
            while (at < s.size() && s[at] != stop) {
                const char c = s[at];
                if (c == '<') {
                    return Fail("raw '<' in a value");
                }
                // The cast keeps UTF-8 bytes from 0x80 up from turning negative and counting as
                // control characters.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    return Fail("control character");
                }
                if (Looking("]]>")) {
                    return Fail("']]>' in text");
                }
                if (c != '&') {
                    out += c;
                    ++at;
                    continue;
                }
                const std::size_t semi = s.find(';', at);
                // A reference may hold at most 9 characters between '&' and ';', so a ';' further
                // on in the text does not count as its end. This also leaves at most 8 digits for
                // stoul below, too few to overflow.
                if (semi == std::string_view::npos || semi - at > 10) {
                    return Fail("bare '&'");
                }
                const std::string_view ref = s.substr(at + 1, semi - at - 1);
                static const std::map<std::string_view, char> named = {
                    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
                if (const auto it = named.find(ref); it != named.end()) {
                    out += it->second;
                } else if (ref.size() > 1 && ref[0] == '#') {
                    const bool hex = ref[1] == 'x';
                    const std::string digits(ref.substr(hex ? 2 : 1));
                    // Checked first because stoul throws when there is no digit and would quietly
                    // accept a sign or trailing letters.
                    if (digits.empty() ||
                        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                            std::string::npos) {
                        return Fail("bad character reference");
                    }
                    const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
                    if (code < 0x20 && code != 0x9 && code != 0xA && code != 0xD) {
                        return Fail("reference to a control character");
                    }
                    out += '?';  // the tests read no text through numeric references
                } else {
                    return Fail("unknown entity &" + std::string(ref) + ";");
                }
                at = semi + 1;
            }
            return true;
        }
        bool StartTag(std::vector<std::size_t>& open) {
            ++at;  // '<'
            XmlElement e;
            if (!Name(e.name)) {
                return false;
            }
            for (;;) {
                // Remembered to tell whether any space was skipped: a="1"b="2" is refused, while
                // "<g>" leaves the loop before that check.
                const std::size_t before = at;
                Spaces();
                if (Looking("/>") || Looking(">")) {
                    break;
                }
                if (at == before) {
                    return Fail("expected a space before an attribute");
                }
                std::string key;
                if (!Name(key)) {
                    return false;
                }
                Spaces();
                if (!Looking("=")) {
                    return Fail("expected '=' after " + key);
                }
                ++at;
                Spaces();
                if (at >= s.size() || (s[at] != '"' && s[at] != '\'')) {
                    return Fail("expected a quoted value for " + key);
                }
                const char quote = s[at++];
                std::string value;
                if (!Chars(quote, value)) {
                    return false;
                }
                // Chars also succeeds when the input runs out before the closing quote.
                if (at >= s.size()) {
                    return Fail("unclosed value of " + key);
                }
                ++at;
                if (!e.attributes.emplace(key, value).second) {
                    return Fail("repeated attribute " + key);
                }
            }
            // Added before any child is read, which gives document order; a tag that fails midway
            // is not listed.
            doc.elements.push_back(std::move(e));
            if (Looking("/>")) {
                at += 2;
            } else {
                ++at;
                // An index, because a pointer would dangle once a later element makes the vector
                // grow.
                open.push_back(doc.elements.size() - 1);
            }
            return true;
        }
        bool EndTag(std::vector<std::size_t>& open) {
            at += 2;  // "</"
            std::string name;
            if (!Name(name)) {
                return false;
            }
            Spaces();
            if (!Looking(">")) {
                return Fail("expected '>' closing </" + name);
            }
            ++at;
            // Only the innermost open element may close, so "<a><b></a>" fails at "</a>".
            if (open.empty() || doc.elements[open.back()].name != name) {
                return Fail(
                    "</" + name + "> closes " +
                    (open.empty() ? "nothing" : "<" + doc.elements[open.back()].name + ">"));
            }
            open.pop_back();
            return true;
        }
        void Document() {
            if (Looking("<?xml") && !Skip("<?xml", "?>")) {
                return;
            }
            std::vector<std::size_t> open;
            bool rootSeen = false;
            while (at < s.size()) {
                // Spaces are skipped only outside the root; inside it they belong to an element's
                // text.
                if (open.empty()) {
                    Spaces();
                    if (at >= s.size()) {
                        break;
                    }
                }
                // Comments and end tags have to be tested before the plain '<' that they also
                // begin with. Other markup, such as a DOCTYPE, reaches StartTag and fails there,
                // as '!' starts no name.
                if (Looking("<!--")) {
                    if (!Skip("<!--", "-->")) {
                        return;
                    }
                } else if (Looking("</")) {
                    if (!EndTag(open)) {
                        return;
                    }
                } else if (Looking("<")) {
                    if (open.empty() && rootSeen) {
                        Fail("a second root element");
                        return;
                    }
                    rootSeen = true;
                    if (!StartTag(open)) {
                        return;
                    }
                } else if (open.empty()) {
                    Fail("text outside the root element");
                    return;
                } else if (!Chars('<', doc.elements[open.back()].text)) {
                    return;
                }
            }
            // The last index left on the stack is the innermost unclosed element, so that is the
            // one named.
            if (!open.empty()) {
                Fail("<" + doc.elements[open.back()].name + "> is never closed");
            } else if (!rootSeen) {
                Fail("no root element");
            }
        }
    };
};

}  // namespace game_testing
