#pragma once
// Decimal numbers as the content tables and pattern strings write them:
// digits, an optional leading minus sign, "." as the decimal point, blanks
// around the number allowed. Anything else is not a number, whatever the
// device's language settings.
#include <charconv>
#include <optional>
#include <string_view>

namespace tw::NumberText {

inline std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

inline std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

inline std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // from_chars would also take "inf", "nan" and exponents of hex forms;
    // the tables only ever hold plain decimals.
    const std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits.empty() || !((digits[0] >= '0' && digits[0] <= '9') || digits[0] == '.')) return std::nullopt;
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace tw::NumberText
