#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system clipboard's text, as a world service. The SDL front-end installs the real one;
// tests and headless runs use MemoryClipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // UTF-8 as the platform hands it over (it may hold anything); empty when there is none.
    virtual std::string GetText() = 0;
    virtual void SetText(std::string_view text) = 0;
};

// A clipboard of this process alone.
class MemoryClipboard : public Clipboard {
public:
    std::string GetText() override { return text_; }
    void SetText(std::string_view text) override { text_.assign(text); }

private:
    std::string text_;
};

}  // namespace engine
