#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "game/popups/MultiSlidePopup.h"

namespace VantrePopupManager {

// One mark per slide of a multi-slide popup; the active slide's mark is white, the others grey.
class Breadcrumb : public engine::Component {
public:
    static constexpr engine::Color kActive{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kInactive{0.5f, 0.5f, 0.5f, 1.0f};

    // Set by the template.
    engine::Ref<VantrePopupManager::MultiSlidePopup> MultiSlidePopup;
    engine::Ref<engine::GameObject> BreadCrumbHolder;
    engine::Prefab<engine::Image> BreadCrumbTemplate;

    void SetupBreadcrumbs(int numberOfBreadcrumbs);
    void AddBreadcrumbs(int numberOfBreadcrumbs);
    virtual void SetBreadcrumbProgress(int activeSlideInt);

protected:
    // Marks for the popup's slides; their colours follow its ActiveSlideChanged.
    void Awake() override;

private:
    void ClearBreadcrumbs();
};

}  // namespace VantrePopupManager
