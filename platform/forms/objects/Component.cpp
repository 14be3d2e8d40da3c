// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Component.h"

TComponent::TComponent(const TOwnerKey& Key) : FOwner(&Key.Owner())
{
    FOwner->FComponents.emplace_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner) { // freed directly rather than by its owner
        auto& list = FOwner->FComponents;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                it->release();
                list.erase(it);
                break;
            }
    }
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // Detach first: the component's destructor must not find itself here.
        std::unique_ptr<TComponent> last = std::move(FComponents.back());
        FComponents.pop_back();
        last->FOwner = nullptr;
    }
}

TComponent* TComponent::FindComponent(const std::string& AName) const
{
    for (const auto& c : FComponents)
        if (c->Name == AName)
            return c.get();
    return nullptr;
}
