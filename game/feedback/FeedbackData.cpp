/*
 * Copies the two fields into an insertion-ordered JSON object and dumps it on one line, non-ASCII
 * text left unescaped.
 */
#include "game/feedback/FeedbackData.h"

#include <nlohmann/json.hpp>

std::string FeedbackData::ToJson() const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["email"] = email;
    record["feedback"] = feedback;
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
