#pragma once

#include <memory>
#include <set>
#include <string>

namespace engine {

class Log;
class World;

// What the game reads aloud through: a text in a language, the newest text cutting any older one
// short. The desktop's Speech synthesizes PCM for the mixer; a browser hands the text to its own
// speech. Either way a language without a voice stays silent, with one warning per language.
class Speaker {
public:
    explicit Speaker(Log& log) : log_(log) {}
    virtual ~Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Makes the speaker the world's; returns it.
    static Speaker& Install(World& world, std::unique_ptr<Speaker> speaker);
    // The world's speaker; nullptr when none was installed.
    static Speaker* Of(const World& world);

    // Whether the system can speak the language ("en", "de") at all.
    virtual bool HasVoice(const std::string& voice) const = 0;
    // Main thread. An empty text only cancels.
    void Say(const std::string& text, const std::string& voice);
    // Cancels what is waiting and stops what is being spoken.
    void Stop() { Say("", ""); }

protected:
    // Drops whatever text is waiting or being spoken.
    virtual void Cancel() = 0;
    // Starts a text in a language that has a voice; nothing older is still wanted.
    virtual void Speak(const std::string& text, const std::string& voice) = 0;

private:
    Log& log_;
    std::set<std::string> warned_;
};

}  // namespace engine
