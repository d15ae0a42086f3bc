#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text with every half-width and full-width form written as its counterpart of the other
// width, as a person reads them: "ｶﾞ" as "ガ", "ｰ" as "ー", "Ａ" as "A". A voiced or semi-voiced
// mark that takes no part in a kana of its own stays a mark of its own ("ﾞ" alone as "゛").
// Nothing when the text holds no such form.
std::optional<std::u16string> WithWidthFormsFolded(std::u16string_view text);
