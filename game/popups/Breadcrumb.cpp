/*
 * Builds a row of marks under the holder and recolours them as the popup's active slide changes.
 * Marks are matched to slides by child position, so the holder should contain nothing else.
 */
#include "game/popups/Breadcrumb.h"

#include "engine/core/World.h"

namespace VantrePopupManager {

void Breadcrumb::Awake() {
    ClearBreadcrumbs();
    if (!MultiSlidePopup) return;
    // The slides are counted here once, so the list must be filled before Awake; for a later
    // change, SetupBreadcrumbs rebuilds the row.
    AddBreadcrumbs(static_cast<int>(MultiSlidePopup->Slides.size()));
    MultiSlidePopup->ActiveSlideChanged.AddListener(this, &Breadcrumb::SetBreadcrumbProgress);
}

void Breadcrumb::ClearBreadcrumbs() {
    if (!BreadCrumbHolder) return;
    // At once, so that the marks made next are counted from the first child.
    while (BreadCrumbHolder->childCount() > 0) world().DestroyImmediate(BreadCrumbHolder->GetChild(0));
}

void Breadcrumb::AddBreadcrumbs(int numberOfBreadcrumbs) {
    if (!BreadCrumbHolder) return;
    for (int i = 0; i < numberOfBreadcrumbs; ++i) BreadCrumbTemplate.Instantiate(world(), BreadCrumbHolder.Get());
}

void Breadcrumb::SetupBreadcrumbs(int numberOfBreadcrumbs) {
    ClearBreadcrumbs();
    // New marks keep the template's colour until the next SetBreadcrumbProgress.
    AddBreadcrumbs(numberOfBreadcrumbs);
}

void Breadcrumb::SetBreadcrumbProgress(int activeSlideInt) {
    if (!BreadCrumbHolder) return;
    // An index that matches no child leaves all the marks grey.
    for (std::size_t i = 0; i < BreadCrumbHolder->childCount(); ++i)
        if (auto image = BreadCrumbHolder->GetChild(i)->GetComponent<engine::Image>())
            image->color = static_cast<int>(i) == activeSlideInt ? kActive : kInactive;
}

}  // namespace VantrePopupManager
