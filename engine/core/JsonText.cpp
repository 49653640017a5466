/*
 * Builds JSON text in one string, front to back, with no spaces or line breaks. Each call that
 * adds a value first goes through one place that decides whether a comma is due, using a stack
 * with one flag per open object or array. A key sets a flag of its own, so that the value after it
 * gets no comma. Begin and End calls must pair up, since an End pops the stack without looking.
 */
#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>

#include "engine/core/FewestDigits.h"

namespace engine {

// For {"a":1,"b":2}: the first key finds false and sets it to true, its value only clears
// afterKey_, and the second key finds true and writes the comma. With nothing open, no separator
// is written.
void JsonText::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!needsComma_.empty()) {
        if (needsComma_.back()) {
            text_ += ',';
        }
        needsComma_.back() = true;
    }
}

JsonText& JsonText::BeginObject() {
    BeforeValue();
    text_ += '{';
    // Pushed after BeforeValue, which has to settle the comma of the enclosing level, not of this
    // new one.
    needsComma_.push_back(false);
    return *this;
}

JsonText& JsonText::EndObject() {
    text_ += '}';
    needsComma_.pop_back();
    return *this;
}

JsonText& JsonText::BeginArray() {
    BeforeValue();
    text_ += '[';
    needsComma_.push_back(false);
    return *this;
}

JsonText& JsonText::EndArray() {
    text_ += ']';
    needsComma_.pop_back();
    return *this;
}

JsonText& JsonText::Key(std::string_view key) {
    BeforeValue();
    AppendEscaped(text_, key);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonText& JsonText::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(text_, value);
    return *this;
}

namespace {

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The shortest text that reads back to the same number.
template <class T>
void AppendFloating(std::string& out, T value) {
    // FewestDigits accepts only an array of exactly 32 characters.
    char buffer[32];
#ifdef __cpp_lib_to_chars
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
#else
    out.append(buffer, static_cast<std::size_t>(FewestDigits(value, buffer)));
#endif
}

}  // namespace

JsonText& JsonText::Int(std::int64_t value) {
    BeforeValue();
    AppendInteger(text_, value);
    return *this;
}

// Kept apart from Double so that 0.1f is written as 0.1; widened to double first, it would need
// many more digits.
JsonText& JsonText::Float(float value) {
    // JSON has no NaN or infinity. This returns before BeforeValue because Null calls it itself.
    if (!std::isfinite(value)) {
        return Null();
    }
    BeforeValue();
    AppendFloating(text_, value);
    return *this;
}

JsonText& JsonText::Double(double value) {
    if (!std::isfinite(value)) {
        return Null();
    }
    BeforeValue();
    AppendFloating(text_, value);
    return *this;
}

JsonText& JsonText::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

JsonText& JsonText::Raw(std::string_view json) {
    BeforeValue();
    text_ += json;
    return *this;
}

void JsonText::Clear() {
    text_.clear();
    // A level left open by an unfinished text would put a comma in front of the next one.
    needsComma_.clear();
    afterKey_ = false;
}

void JsonText::AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (char ch : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the test below
        // 0x20 and be escaped; as unsigned they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += HEX[c >> 4];
                    out += HEX[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace engine
