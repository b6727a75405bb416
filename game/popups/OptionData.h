#pragma once

#include <string>
#include <utility>
#include <vector>

namespace VantrePopupManager {

// One option of a parental lock: the identifier the taps are compared by, the text on its
// button and the text that names it in a challenge.
class OptionData {
public:
    OptionData(int optionID, std::string displayButtonValue, std::string displayInstructionValue)
        : optionID_(optionID),
          displayButtonValue_(std::move(displayButtonValue)),
          displayInstructionValue_(std::move(displayInstructionValue)) {}

    int OptionID() const { return optionID_; }
    const std::string& DisplayButtonValue() const { return displayButtonValue_; }
    const std::string& DisplayInstructionValue() const { return displayInstructionValue_; }

private:
    int optionID_;
    std::string displayButtonValue_;
    std::string displayInstructionValue_;
};

// Authored texts of one option.
struct OptionDisplayText {
    std::string buttonDisplayText;
    std::string instructionDisplayText;
};

struct OptionDataGenerator {
    // One option per entry, numbered 0, 1, 2... in the given order.
    static std::vector<OptionData> GetGeneratedOptions(const std::vector<OptionDisplayText>& displayText) {
        std::vector<OptionData> options;
        options.reserve(displayText.size());
        for (std::size_t i = 0; i < displayText.size(); ++i)
            options.emplace_back(static_cast<int>(i), displayText[i].buttonDisplayText, displayText[i].instructionDisplayText);
        return options;
    }
};

}  // namespace VantrePopupManager
