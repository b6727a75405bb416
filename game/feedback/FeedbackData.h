#pragma once

#include <string>

// One user's feedback as it is sent: the e-mail address and the text, unchanged.
struct FeedbackData {
    std::string email;
    std::string feedback;

    FeedbackData(std::string email, std::string feedback) : email(std::move(email)), feedback(std::move(feedback)) {}

    // A compact JSON object with "email" then "feedback". Bytes that are not UTF-8 are sent as
    // U+FFFD rather than failing the whole message.
    std::string ToJson() const;
};
