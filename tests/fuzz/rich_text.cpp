// Label text markup: any bytes parse, the spans are merged and non-empty, and stripping the
// markup is the spans' text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ui/RichText.h"
#include "tests/fuzz/common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto spans = engine::RichText::Parse(text);
    std::string joined;
    std::size_t markup = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        FUZZ_CHECK(!spans[i].text.empty());
        if (i > 0) FUZZ_CHECK(!(spans[i].style == spans[i - 1].style));
        FUZZ_CHECK(spans[i].style.size >= 0.0f && spans[i].style.size <= engine::RichText::maxSize);
        joined += spans[i].text;
    }
    markup = text.size() - joined.size();
    FUZZ_CHECK(joined.size() <= text.size());
    FUZZ_CHECK(text.empty() == spans.empty() || markup > 0);
    FUZZ_CHECK(engine::RichText::Strip(text) == joined);
    engine::Color color;
    engine::RichText::ParseColor(text, color);
    return 0;
}
