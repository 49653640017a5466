#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small writer of compact JSON text, used for trace lines where the same input must give the
// same bytes. Numbers use the shortest form that reads back to the same value.
class JsonText {
public:
    JsonText& BeginObject();
    JsonText& EndObject();
    JsonText& BeginArray();
    JsonText& EndArray();
    JsonText& Key(std::string_view key);
    JsonText& String(std::string_view value);
    JsonText& Int(std::int64_t value);
    JsonText& Float(float value);
    JsonText& Double(double value);
    JsonText& Bool(bool value);
    JsonText& Null();
    // Inserts already-formed JSON text as one value.
    JsonText& Raw(std::string_view json);

    const std::string& str() const { return text_; }
    // Empties the text, keeping its room for the next one.
    void Clear();
    // Room for `bytes` of text, so that a writer reused line after line does not grow in use.
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }

    static void AppendEscaped(std::string& out, std::string_view value);

private:
    void BeforeValue();

    std::string text_;
    std::vector<bool> needsComma_;
    bool afterKey_ = false;
};

}  // namespace engine
