#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// Every node of a document, the document itself first: each field and each array element, all
// the way down.
inline std::vector<nlohmann::json::json_pointer> EveryNode(const nlohmann::json& v,
                                                           const nlohmann::json::json_pointer& at = nlohmann::json::json_pointer()) {
    std::vector<nlohmann::json::json_pointer> nodes{at};
    if (v.is_object())
        for (const auto& [key, child] : v.items())
            for (auto& p : EveryNode(child, at / key)) nodes.push_back(std::move(p));
    if (v.is_array())
        for (std::size_t i = 0; i < v.size(); ++i)
            for (auto& p : EveryNode(v[i], at / i)) nodes.push_back(std::move(p));
    return nodes;
}

// Gives every node of `original`, in turn, a value of each other kind (text, number, list,
// object) and calls check(document, path) with the changed document, which is put back after
// each call. A reader tests a value for one kind, so true, false and null would take the same
// way as these. Returns the number of documents checked.
template <class Check>
std::size_t ForEveryTypeSwap(const nlohmann::json& original, Check check) {
    using nlohmann::json;
    const json replacements[] = {json("text"), json(7), json::array(), json::object()};
    json doc = original;
    std::size_t swaps = 0;
    for (const json::json_pointer& at : EveryNode(original)) {
        const json& before = original[at];
        for (const json& replacement : replacements) {
            if (before.type() == replacement.type() || (before.is_number() && replacement.is_number())) continue;
            ++swaps;
            doc[at] = replacement;
            check(static_cast<const json&>(doc), at);
            doc[at] = before;
        }
    }
    return swaps;
}

}  // namespace testsupport
