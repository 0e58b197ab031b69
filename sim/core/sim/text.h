// Text helpers of the simulated platform: GBK <-> UTF-8 on glibc iconv, money, percent escapes, splitting.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim::text {

// UTF-8 -> GBK; characters GBK lacks become "?". Never fails.
std::string toGbk(std::string_view utf8);
// GBK -> UTF-8; invalid bytes become U+FFFD. Never fails.
std::string fromGbk(std::string_view gbk);

std::string cents(std::int64_t cents);                       // 150 -> "1.50", -5 -> "-0.05"
std::optional<std::int64_t> parseCents(std::string_view s);  // "1.5" -> 150

// Every byte as "%XX" (upper-case hex), as the contract's percentEncode does for UTF-8 text.
std::string percentEncodeAll(std::string_view bytes);
// "%XX" escapes to bytes; a broken escape is copied as it is. "+" is kept.
std::string percentDecode(std::string_view s);

std::vector<std::string> split(std::string_view s, std::string_view sep);
std::string join(const std::vector<std::string>& parts, std::string_view sep);
bool contains(std::string_view hay, std::string_view needle);
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

// "2026年12月14日12时30分5秒" in local time.
std::string lastCodeTime(std::chrono::system_clock::time_point t);
// "2026-12-14 12:30:05" in local time (record times).
std::string dateTime(std::chrono::system_clock::time_point t);

// A value of a "|"-separated answer: "|" becomes "｜", CR dropped, LF a space.
std::string field(const std::string& s);
// Decimal integer, the whole text (no sign, no spaces); nullopt otherwise or when out of int range.
std::optional<int> parseInt(std::string_view s);
// Bytes that are valid UTF-8.
bool isUtf8(std::string_view s);

}  // namespace sim::text
