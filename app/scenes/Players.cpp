// "Who's playing?", the new-player card and the grown-ups' list of players.
#include "app/scenes/Players.h"

#include "app/App.h"
#include "app/scenes/Common.h"
#include "app/scenes/MenuParts.h"
#include "app/scenes/PopupTemplates.h"
#include "engine/core/WorldStatic.h"
#include "engine/services/ProgressStore.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/core/GameManager.h"
#include "game/progress/Players.h"

namespace app {

namespace {

using namespace ui;
using engine::TextAnchor;
using VantrePopupManager::PopUpManager;

// Set as the limit of the name field on both cards, new player and rename. Spaces at the ends
// count while typing, although they are trimmed before the name is stored.
constexpr std::size_t kMaxNameCharacters = 16;

// Carries the chosen player over the load of the Progress scene: ShowProgress writes it and
// ShownProfile reads it. Zero means that none has been picked.
engine::WorldStatic<std::int64_t> shownProfile;

// Cuts blanks from both ends and keeps those inside. For "  Ann Lee " the first kept index is 2
// and the last is 8, so 7 characters remain: "Ann Lee". A text of nothing but blanks must return
// early, because substr would throw on a start of npos.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Gives the store only while it is recording. Callers treat null as "no players can be read or
// changed", so this one test covers both an absent service and one that is not recording.
engine::ProgressStore* Store(engine::World& world) {
    auto* store = world.Service<engine::ProgressStore>();
    return store && store->recording() ? store : nullptr;
}

// Without a usable store the list is empty, which sends PlayFromTitle straight to the mode choice.
std::vector<engine::ProgressProfile> Players(engine::World& world) {
    auto* store = Store(world);
    return store ? store->Profiles() : std::vector<engine::ProgressProfile>{};
}

// A profile saved without a picture shows the first one. PictureChoice compares through this
// function too, so such a player counts as having taken the fox.
std::string PictureOf(const engine::ProgressProfile& p) {
    return p.picture.empty() ? PlayerPictures().front() : p.picture;
}

ButtonStyle Frame(Color face, float radius, float shadow) {
    ButtonStyle style;
    style.face = face;
    style.radius = radius;
    style.shadow = shadow;
    return style;
}

// ---- The name cards ---------------------------------------------------------------------

// A card asking for a player's name: the new-player card and the rename card. Its confirming
// button takes a tap only with a name in the field; Enter in the field confirms too.
class NamePopup : public VantrePopupManager::PopUp {
public:
    engine::Ref<engine::InputField> name;
    engine::Ref<engine::Button> confirm;

    // Blanks alone do not count as a name, so three spaces leave the button off. Enter in the
    // field goes round the button, which is why the Confirm methods test the name again.
    void Refresh() {
        if (confirm && name) confirm->SetInteractable(!Trimmed(name->text()).empty());
    }
    virtual void Confirm() = 0;
    virtual void Cancel() = 0;

protected:
    void Start() override {
        // The base class starts first; the focus then goes to the field so that typing can begin
        // without a tap.
        PopUp::Start();
        if (name) name->Focus();
    }
};

// The parts both name cards have, at the same places (their card and field are their own):
// the title, the name field, Cancel and the confirming button `confirmName`.
template <typename P>
    requires std::derived_from<P, NamePopup>
std::pair<P*, popups::Shell> BuildNamePopup(engine::World& world, GameObject* parent, const std::string& name,
                                            const std::string& titleKey, const std::string& confirmName,
                                            const std::string& confirmKey) {
    // P is the concrete card, so the component added to the root is of the right type and the
    // listeners reach its own Confirm and Cancel. The shell is returned beside it so that the
    // caller can add more parts to the same card.
    popups::Shell shell = popups::MakeShell(parent, name);
    auto popup = shell.root->AddComponent<P>();
    popup->PopUpAnimator = shell.animator;
    GameObject* card = shell.card;
    engine::Label* title = Text(card, "Title", MenuText(world, titleKey), 76, palette::Sky);
    title->SetBold(true);
    shell.layout->Lay(title, "NamePopup/Card/Title");
    engine::InputField* field =
        MakeInputField(card, "Name", MenuText(world, "players.name"), engine::LineType::SingleLine, 48);
    // Laid relative to the popup's own name, while the title and the buttons use the full
    // "NamePopup/" paths that both cards share.
    shell.Lay(field, "Card/Name");
    field->SetCharacterLimit(kMaxNameCharacters);
    popup->name = field;

    // The four listeners below each copy this Ref and test it, so an event that arrives after the
    // card has gone does nothing.
    engine::Ref<P> self(popup);
    ButtonStyle cancelStyle;
    cancelStyle.face = palette::Muted;
    engine::Button* cancel = MakeButton(card, "Cancel", MenuText(world, "common.cancel"), cancelStyle);
    ClickThroughSfx(cancel);
    shell.layout->Lay(cancel, "NamePopup/Card/Cancel");
    cancel->onClick.AddListener([self] {
        if (self) self->Cancel();
    });
    ButtonStyle confirmStyle;
    confirmStyle.face = palette::Leaf;
    engine::Button* confirm = MakeButton(card, confirmName, MenuText(world, confirmKey), confirmStyle);
    ClickThroughSfx(confirm);
    shell.layout->Lay(confirm, "NamePopup/Card/Confirm");
    confirm->onClick.AddListener([self] {
        if (self) self->Confirm();
    });
    popup->confirm = confirm;
    // Typing is the only thing here that triggers Refresh. The caller has to call it once more
    // after setting up the field, so that the button is right before the first key is pressed.
    field->onValueChanged.AddListener([self](const std::string&) {
        if (self) self->Refresh();
    });
    field->onSubmit.AddListener([self](const std::string&) {
        if (self) self->Confirm();
    });
    return {popup, shell};
}

// ---- The new-player card ----------------------------------------------------------------

class NewPlayerPopup : public NamePopup {
public:
    // Pairs each button's face image with its sprite name, so Choose can find the face to colour.
    std::vector<std::pair<engine::Ref<engine::Image>, std::string>> pictures;
    std::string picture;
    // Runs with the new player's id after a successful save. Like cancelled, it may be left empty,
    // and it is tested before the call.
    std::function<void(std::int64_t)> added;
    std::function<void()> cancelled;

    // Recolours every face on each call, so the earlier choice loses its colour without being
    // remembered separately.
    void Choose(const std::string& sprite) {
        picture = sprite;
        for (auto& [face, name] : pictures)
            if (face) face->color = name == sprite ? palette::Sun : palette::Cream;
    }
    // Any failure returns with the card still open, so the player can try again: an empty name, no
    // store, or an id of 0 from AddProfile. On success the callback runs before the card closes,
    // which lets it queue the next popup first.
    void Confirm() override {
        if (done_ || !name) return;
        const std::string chosen = Trimmed(name->text());
        auto* store = Store(world());
        if (chosen.empty() || !store) return;
        const std::int64_t id = store->AddProfile(chosen, picture);
        if (id == 0) return;
        // Set only once the profile exists, and before the callback. A second Enter or tap while
        // the card is closing then adds no second player, yet a failed attempt does not block the
        // next.
        done_ = true;
        if (added) added(id);
        if (auto manager = PopUpManager::Instance()) manager->Close(this);
    }
    void Cancel() override {
        if (cancelled) cancelled();
        if (auto manager = PopUpManager::Instance()) manager->Close(this);
    }

private:
    bool done_ = false;
};

// A button for each picture; the chosen one stands on an orange face.
void PictureChoice(NewPlayerPopup* popup, const popups::Shell& shell, const std::vector<engine::ProgressProfile>& taken) {
    // Builds the picture buttons and picks a starting choice. A picture already in use by another
    // player can still be chosen; it is only passed over as the starting one.
    GameObject* holder = Node(shell.card, "Pictures");
    holder->AddComponent<engine::GridLayoutGroup>();
    shell.Lay(holder, "Card/Pictures");
    engine::Ref<NewPlayerPopup> self(popup);
    std::string first;
    for (const std::string& sprite : PlayerPictures()) {
        // The object is named after the part behind the slash: "animals/fox" gives "fox". A name
        // without a slash would stay whole, since npos + 1 wraps round to 0.
        engine::Button* b = MakeButton(holder, sprite.substr(sprite.find('/') + 1), "", Frame(palette::Cream, 30, 8));
        ClickThroughSfx(b);
        engine::Image* art = Picture(&b->gameObject(), "Art", sprite);
        art->preserveAspect = true;
        art->raycastTarget = false;
        shell.Lay(art, "Card/Pictures/Picture/Art");
        popup->pictures.emplace_back(b->gameObject().GetComponent<engine::Image>(), sprite);
        // The sprite name is copied into the listener, along with the Ref, so each button keeps
        // its own picture.
        b->onClick.AddListener([self, sprite] {
            if (self) self->Choose(sprite);
        });
        const bool used = std::any_of(taken.begin(), taken.end(), [&](const auto& p) { return PictureOf(p) == sprite; });
        if (first.empty() && !used) first = sprite;
    }
    // Picks the first free picture in list order: with fox and owl taken, the bear. When all are
    // taken it falls back to the fox, so a picture is chosen in every case.
    popup->Choose(first.empty() ? PlayerPictures().front() : first);
}

engine::Prefab<NewPlayerPopup> NewPlayerTemplate(std::function<void(std::int64_t)> added,
                                                 std::function<void()> cancelled) {
    // Both callbacks are copied into the factory, because the card is built after this function
    // has returned. The players are read at that moment too, so the taken pictures are up to date.
    return engine::Prefab<NewPlayerPopup>([added, cancelled](engine::World& world, GameObject* parent) {
        auto [popup, shell] = BuildNamePopup<NewPlayerPopup>(world, parent, "NewPlayer", "players.new_title", "Add",
                                                             "players.create");
        popup->added = added;
        popup->cancelled = cancelled;
        engine::Label* choose = Text(shell.card, "PictureHint", MenuText(world, "players.picture"), 44, palette::Muted);
        shell.Lay(choose, "Card/PictureHint");
        PictureChoice(popup, shell, Players(world));
        // The field is still empty here, so this turns the Add button off until a name is typed.
        popup->Refresh();
        return popup;
    });
}

// ---- "Who's playing?" -------------------------------------------------------------------

// Places its children in rows that share its rectangle: up to five across a wide screen and
// three across a tall one, and never fewer rows than two (three when tall), so a family of two
// gets cards of the same shape as a family of eight. It places them again when the screen turns.
class PlayerGrid : public engine::Component {
protected:
    void Start() override { Place(); }
    void Update() override {
        // Compares two remembered values on each update and places the cards only when one has
        // changed. The count matters because BuildPlayers adds this component before it adds the
        // cards.
        if (Portrait() != portrait_ || gameObject().childCount() != placed_) Place();
    }

private:
    // A square screen counts as wide, since the height must be greater than the width.
    bool Portrait() { return world().screen().height() > world().screen().width(); }
    void Place() {
        portrait_ = Portrait();
        std::vector<engine::GameObject*> cards;
        placed_ = gameObject().childCount();
        for (std::size_t i = 0; i < placed_; ++i) cards.push_back(gameObject().GetChild(i));
        const int n = static_cast<int>(cards.size());
        const int columns = portrait_ ? 3 : 5;
        // Rounds the row count up and then applies the minimum. Seven cards on a wide screen need
        // (7 + 4) / 5 = 2 rows; two cards need 1 but still get 2, which keeps the cards from
        // growing too tall.
        const int rows = std::max(portrait_ ? 3 : 2, (n + columns - 1) / columns);
        // A short last row stands in the middle.
        for (int i = 0; i < n; ++i) {
            const int row = i / columns, column = i % columns;
            // Seven cards on a wide screen leave 2 in the second row. The shift is then (5 - 2) /
            // 2 = 1.5 columns, and with w = 0.2 the first of them starts at x = 0.3 and the second
            // at 0.5, with equal space on both sides.
            const int inRow = std::min(columns, n - row * columns);
            const float shift = static_cast<float>(columns - inRow) / 2.0f;
            const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
            const float x = (static_cast<float>(column) + shift) * w;
            // Counts the rows that really hold cards and centres them in the full height. Three
            // cards on a wide screen use 1 of 2 rows: top = 1 * 0.5 / 2 = 0.25, so they stand
            // between 0.25 and 0.75.
            const int used = (n + columns - 1) / columns;
            const float top = static_cast<float>(rows - used) * h / 2;
            // Rows count down from the top while the anchors count up from the bottom, hence the
            // "1 -" in both corners. The last four numbers keep each card 20 units inside its
            // cell.
            Stretch(cards[static_cast<std::size_t>(i)], {x, 1 - top - (row + 1) * h}, {x + w, 1 - top - row * h}, 20, 20,
                    20, 20);
        }
    }
    bool portrait_ = false;
    std::size_t placed_ = 0;
};

// A big picture with the name under it.
engine::Button* PlayerButton(GameObject* parent, const std::string& name, const std::string& caption,
                             const std::string& sprite, Color face) {
    engine::Button* b = Tile(parent, name, "", Frame(face, 56, 20));
    GameObject* go = &b->gameObject();
    // An empty sprite leaves the upper part free, which the add card uses for its plus sign. The
    // art takes the upper 70 percent and the name the lower 30.
    if (!sprite.empty()) {
        engine::Image* art = Picture(go, "Art", sprite);
        art->preserveAspect = true;
        art->raycastTarget = false;
        Stretch(&art->gameObject(), {0, 0.3f}, {1, 1}, 24, 0, 24, 24);
    }
    engine::Label* label = Text(go, "Name", caption, 58, palette::Ink);
    // A name is shown as typed: "<3" is no markup.
    label->SetRichText(false);
    label->SetBold(true);
    label->SetWrapping(false);
    label->SetBestFitRange(18, 58);
    Stretch(&label->gameObject(), {0, 0}, {1, 0.3f}, 16, 10, 16, 0);
    return b;
}

// Makes one card for each player, plus an add card while there is room. The cards get no layout
// entries of their own, as PlayerGrid places them.
void BuildPlayers(engine::World& world) {
    LayoutBinder layout(world, "players");
    ChooserPage p = MakeChooserPage(layout, world, "backgrounds/level2", "players.title", &MenuButton::MainMenu);
    GameObject* group = layout.Lay(Node(p.page, "Players"));
    group->AddComponent<PlayerGrid>();

    engine::World* w = &world;
    const auto players = Players(world);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const engine::ProgressProfile& player = players[i];
        engine::Button* b =
            PlayerButton(group, "Player" + std::to_string(i + 1), player.name, PictureOf(player), palette::Paper);
        // Copied out because the listener runs long after the local list of players has gone.
        const std::int64_t id = player.id;
        b->onClick.AddListener([w, id] {
            // The player is chosen before the next scene loads, so that scene already belongs to
            // the right one.
            progress::ChoosePlayer(*w, id);
            if (auto gm = GameManager::instance.Get()) gm->LoadAppModeSelection();
        });
    }
    // At the limit the add card is left out altogether, so the player limit is never passed from
    // this screen.
    if (players.size() < static_cast<std::size_t>(engine::kMaxProfiles)) {
        engine::Button* add = PlayerButton(group, "AddPlayer", MenuText(world, "players.add"), "", palette::Cream);
        engine::Label* plus = Text(&add->gameObject(), "Plus", "+", 200, palette::Sky);
        plus->SetBold(true);
        plus->raycastTarget = false;
        Stretch(&plus->gameObject(), {0, 0.3f}, {1, 1}, 10, 0, 10, 10);
        add->onClick.AddListener([w] {
            auto manager = PopUpManager::Instance();
            if (!manager) return;
            // The new player shows with the others, ready to be tapped.
            manager->Queue(NewPlayerTemplate([w](std::int64_t) { w->scenes().LoadScene("Players"); }, {}));
        });
    }
}

// ---- The grown-ups' list ----------------------------------------------------------------

void OpenRename(engine::World& world, const engine::ProgressProfile& player);
void ConfirmDelete(engine::World& world, const engine::ProgressProfile& player);

class PlayersPopup : public VantrePopupManager::PopUp {};

// Closes the list and runs `next` (which queues the popup to show instead) first.
std::function<void()> Instead(engine::Ref<PlayersPopup> list, std::function<void()> next) {
    // The returned function does nothing at all without a popup manager, not even next. If only
    // the list has gone by then, next still runs and just the closing is left out.
    return [list, next] {
        auto manager = PopUpManager::Instance();
        if (!manager) return;
        next();
        if (list) manager->Close(list.Get());
    };
}

// Builds one row of the list. All rows use the same layout paths, without the index, so the
// "Player" entry describes every one of them.
void PlayerRow(engine::World& world, GameObject* list, engine::Ref<PlayersPopup> popup, const engine::ProgressProfile& player,
               std::size_t index) {
    engine::Image* row = Panel(list, "Player" + std::to_string(index + 1), palette::Cream, 30);
    row->raycastTarget = false;
    row->gameObject().AddComponent<engine::LayoutElement>();
    popups::LayPart(row, "Players/Card/List/Player");
    GameObject* go = &row->gameObject();
    engine::Image* art = Picture(go, "Art", PictureOf(player));
    art->preserveAspect = true;
    art->raycastTarget = false;
    popups::LayPart(art, "Players/Card/List/Player/Art");
    engine::Label* name = Text(go, "Name", player.name, 52, palette::Ink, TextAnchor::MiddleLeft);
    name->SetRichText(false);
    name->SetBold(true);
    name->SetWrapping(false);
    name->SetBestFitRange(28, 52);
    popups::LayPart(name, "Players/Card/List/Player/Name");

    engine::World* w = &world;
    struct Action {
        const char* name;
        const char* key;
        Color face;
        std::function<void()> run;
    };
    // The parameter refers to an element of a list that ends with the building of the popup, so
    // the rename and delete actions keep a copy of the whole profile. Progress needs the id alone.
    const engine::ProgressProfile copy = player;
    // Progress is not wrapped in Instead, because ShowProgress closes the popups itself before it
    // changes scene. The other two swap the list for another popup.
    const Action actions[] = {
        {"Progress", "players.progress", palette::Sky, [w, id = player.id] { ShowProgress(*w, id); }},
        {"Rename", "players.rename", palette::Grape, Instead(popup, [w, copy] { OpenRename(*w, copy); })},
        {"Delete", "players.delete", palette::Berry, Instead(popup, [w, copy] { ConfirmDelete(*w, copy); })},
    };
    // The bound must match the number of actions above. Each action's name is also the last part
    // of its layout path, as in "Players/Card/List/Player/Rename".
    for (int i = 0; i < 3; ++i) {
        ButtonStyle style;
        style.face = actions[i].face;
        style.fontSize = 42;
        style.shadow = 8;
        engine::Button* b = MakeButton(go, actions[i].name, MenuText(world, actions[i].key), style);
        ClickThroughSfx(b);
        popups::LayPart(b, std::string("Players/Card/List/Player/") + actions[i].name);
        b->onClick.AddListener(actions[i].run);
    }
}

// The rows are read from the store when the popup is built. That is why renaming, deleting and
// adding all return by queueing a new list instead of changing the old one.
engine::Prefab<PlayersPopup> PlayersTemplate() {
    return engine::Prefab<PlayersPopup>([](engine::World& world, GameObject* parent) {
        popups::Shell shell = popups::MakeShell(parent, "Players");
        auto popup = shell.root->AddComponent<PlayersPopup>();
        popup->PopUpAnimator = shell.animator;
        GameObject* card = shell.card;
        engine::Label* title = Text(card, "Title", MenuText(world, "players.manage_title"), 76, palette::Sky);
        title->SetBold(true);
        shell.Lay(title, "Card/Title");
        engine::Label* hint = Text(card, "Hint", MenuText(world, "players.manage_hint"), 40, palette::Muted);
        shell.Lay(hint, "Card/Hint");

        engine::ScrollRect* scroll = nullptr;
        GameObject* list = MakeScrollList(card, "List", 16, &scroll);
        shell.Lay(scroll, "Card/List");
        engine::Ref<PlayersPopup> self(popup);
        const auto players = Players(world);
        for (std::size_t i = 0; i < players.size(); ++i) PlayerRow(world, list, self, players[i], i);

        engine::World* w = &world;
        ButtonStyle closeStyle;
        closeStyle.face = palette::Muted;
        engine::Button* close = MakeButton(card, "Close", MenuText(world, "common.close"), closeStyle);
        ClickThroughSfx(close);
        close->onClick.AddListener([self] {
            if (auto manager = PopUpManager::Instance(); manager && self) manager->Close(self.Get());
        });
        // With room for another player, Close shares its line with the add button and takes the
        // "#beside" layout; at the limit it stands alone and takes "#alone".
        if (players.size() < static_cast<std::size_t>(engine::kMaxProfiles)) {
            shell.Lay(close, "Card/Close#beside");
            ButtonStyle addStyle;
            addStyle.face = palette::Leaf;
            engine::Button* add = MakeButton(card, "AddPlayer", MenuText(world, "players.add"), addStyle);
            ClickThroughSfx(add);
            shell.Lay(add, "Card/AddPlayer");
            // Used for both endings of the new-player card, so the grown-up comes back to the list
            // whether a player was added or not.
            auto back = [w] { OpenPlayersManager(*w); };
            add->onClick.AddListener(Instead(self, [back] {
                if (auto manager = PopUpManager::Instance())
                    manager->Queue(NewPlayerTemplate([back](std::int64_t) { back(); }, back));
            }));
        } else {
            shell.Lay(close, "Card/Close#alone");
        }
        return popup;
    });
}

class RenamePopup : public NamePopup {
public:
    std::int64_t id = 0;

    // Shares the rules of the new-player card: a blank name or a refused rename leaves the card
    // open, and done_ lets one success through. It then leaves by way of Cancel, which undoes
    // nothing because the new name is already stored.
    void Confirm() override {
        auto* store = Store(world());
        const std::string chosen = name ? Trimmed(name->text()) : "";
        if (done_ || !store || chosen.empty() || !store->RenameProfile(id, chosen)) return;
        done_ = true;
        Cancel();
    }
    // Back to the list of players.
    void Cancel() override {
        auto manager = PopUpManager::Instance();
        if (!manager) return;
        // The list is queued before this card closes, the same order that Instead keeps.
        OpenPlayersManager(world());
        manager->Close(this);
    }

private:
    bool done_ = false;
};

void OpenRename(engine::World&, const engine::ProgressProfile& player) {
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    // The profile is captured by value because the card may be built after the caller's copy has
    // gone.
    auto prefab = engine::Prefab<RenamePopup>([player](engine::World& w, GameObject* parent) {
        RenamePopup* popup =
            BuildNamePopup<RenamePopup>(w, parent, "Rename", "players.rename_title", "Save", "players.save").first;
        popup->id = player.id;
        // Fills in the present name without raising the change event, so the Refresh below is what
        // makes Save tappable at once.
        popup->name->SetTextWithoutNotify(player.name);
        popup->Refresh();
        return popup;
    });
    manager->Queue(prefab);
}

// Asked once more, with the name in the question: nothing of the player can be brought back.
void ConfirmDelete(engine::World& world, const engine::ProgressProfile& player) {
    // Captures only the id and the world for the buttons. The name is needed just once, for the
    // question, which is filled in before the popup is queued.
    auto manager = PopUpManager::Instance();
    if (!manager) return;
    engine::World* w = &world;
    const std::int64_t id = player.id;
    popups::DefaultPopupContent ask;
    ask.title = MenuText(world, "players.delete");
    ask.text = Fill(MenuText(world, "players.delete_confirm"), "name", player.name);
    ask.versionLine = false;
    // Both answers end by opening the list again. Deleting comes before that call, so the new list
    // is built without the player.
    ask.buttons = {
        {MenuText(world, "players.delete"), palette::Berry,
         [w, id] {
             if (auto* store = Store(*w)) store->DeleteProfile(id);
             OpenPlayersManager(*w);
         }},
        {MenuText(world, "common.cancel"), palette::Muted, [w] { OpenPlayersManager(*w); }},
    };
    VantrePopupManager::DefaultPopup* shown = manager->Queue(popups::DefaultPopupTemplate(ask));
    // The question contains a typed name, so markup is turned off: a name such as "<3" must appear
    // as it is. Queue's result is tested first, and so is the label.
    if (shown && shown->Description) shown->Description->SetRichText(false);
}

}  // namespace

// Made on the first call and shared by reference afterwards. The list must not be empty, since
// PictureOf and PictureChoice take its front as the default. These names are also what AddProfile
// stores, so changing one leaves profiles that still hold the old name.
const std::vector<std::string>& PlayerPictures() {
    static const std::vector<std::string> pictures = {"animals/fox",  "animals/owl",    "animals/bear",  "animals/cat",
                                                      "animals/frog", "animals/rabbit", "animals/panda", "animals/lion"};
    return pictures;
}

// Asks who is playing only with two or more players. With one or none there is nothing to choose,
// and the mode choice opens directly.
void PlayFromTitle(engine::World& world) {
    if (Players(world).size() > 1) {
        // This branch loads the scene itself instead of going through GameManager, so it first
        // sets time back to normal speed.
        world.time().timeScale = 1.0f;
        world.scenes().LoadScene("Players");
        return;
    }
    if (auto gm = GameManager::instance.Get()) gm->LoadAppModeSelection();
}

// Queues a newly built list each time. Without a popup manager the call does nothing, so callers
// need no test of their own.
void OpenPlayersManager(engine::World&) {
    if (auto manager = PopUpManager::Instance()) manager->Queue(PlayersTemplate());
}

// The id is stored before the load so that the Progress scene can ask ShownProfile for it. The
// popups are closed first, so none is carried into the new scene.
void ShowProgress(engine::World& world, std::int64_t profile) {
    shownProfile = profile;
    if (auto manager = PopUpManager::Instance()) manager->CloseAll();
    world.scenes().LoadScene("Progress");
}

// Falls back to the current player when no one was picked from the list.
std::int64_t ShownProfile(engine::World& world) {
    const std::int64_t id = shownProfile.Get();
    return id != 0 ? id : progress::CurrentPlayer(world);
}

void BuildProgressScene(engine::World& world);

// "Players" is the same name that PlayFromTitle and the new-player callback load, and "Progress"
// the one ShowProgress loads; keep the texts the same.
void RegisterPlayerScenes(engine::World& world) {
    world.scenes().Register("Players", BuildPlayers);
    world.scenes().Register("Progress", BuildProgressScene);
}

}  // namespace app
