// SPDX-License-Identifier: MIT
#pragma once
// The root of the class tree: objects, owned components and notify events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler: the control that raised it is passed as Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component owns the components created with it as owner (on the heap)
// and frees them,
// last created first, when it is freed itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    std::string Name;
    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index).get(); }
    TComponent* FindComponent(const std::string& AName) const;

protected:
    // Frees the owned components now; for owners that must outlive them
    // briefly, such as a form tearing down its window afterwards.
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<std::unique_ptr<TComponent>> FComponents;
};
