#include "screens/UIManager.h"

namespace Ombrel {

void UIManager::HideNotEnoughDiamondsPopup() {
    if (auto* popup = notEnoughDiamondsPopup.Get()) popup->SetActive(false);
}

}  // namespace Ombrel
