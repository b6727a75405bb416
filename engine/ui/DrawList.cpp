/*
 * Keeps a copy of one frame's draw commands and checks a later list against it, field by field and
 * in order. Keep packs all names and texts into chars_ and notes where each lies; Matches cuts
 * them out again by those offsets.
 */
#include "engine/ui/DrawList.h"

namespace engine {

bool DrawListRecord::Matches(const DrawList& list) const {
    // A kept empty list matches another empty one; kept_ tells it apart from having no record.
    if (!kept_ || list.commands.size() != entries_.size()) return false;
    const std::string_view chars = chars_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const DrawCommand& a = e.command;
        const DrawCommand& b = list.commands[i];
        if (a.kind != b.kind || a.rect != b.rect || a.color != b.color || a.cornerRadius != b.cornerRadius ||
            a.shadow != b.shadow || a.border != b.border || a.uv != b.uv || a.fontPixels != b.fontPixels ||
            a.bold != b.bold || a.italic != b.italic || chars.substr(e.nameAt, e.nameSize) != b.name ||
            chars.substr(e.textAt, e.textSize) != b.text)
            return false;
    }
    return true;
}

void DrawListRecord::Keep(const DrawList& list) {
    entries_.clear();
    chars_.clear();
    for (const DrawCommand& c : list.commands) {
        Entry& e = entries_.emplace_back(Entry{c, chars_.size(), c.name.size(), 0, c.text.size()});
        chars_.append(c.name);
        // Offsets stay valid when a later append reallocates chars_; views into it would not.
        e.textAt = chars_.size();
        chars_.append(c.text);
        e.command.name = {};
        e.command.text = {};
    }
    kept_ = true;
}

}  // namespace engine
