// SPDX-License-Identifier: MIT
#pragma once
// The root of the class tree: objects, owned components and notify events.
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

class TFormLoader;

// What the steps of loading take: only the loader can make one, so no
// component is half loaded, or loaded twice, from anywhere else.
class TLoadKey {
public:
    TLoadKey(const TLoadKey&) = delete;
    TLoadKey& operator=(const TLoadKey&) = delete;

private:
    friend class TFormLoader;
    TLoadKey() = default;
};

// A component owns the components it made and frees them, last made first,
// when it is freed itself.
class TComponent : public TObject {
public:
    // What an owned component's constructor takes: only Make can create
    // one, so an owned component exists nowhere but on its owner's heap.
    class TOwnerKey {
    public:
        TOwnerKey(const TOwnerKey&) = delete;
        TOwnerKey& operator=(const TOwnerKey&) = delete;
        TComponent& Owner() const { return FOwner; }

    private:
        friend class TComponent;
        explicit TOwnerKey(TComponent& AOwner) : FOwner(AOwner) {}
        TComponent& FOwner;
    };

    ~TComponent() override;

    // Makes a component of class T owned by this one.
    template <class T, class... TArgs> T& Make(TArgs&&... Args)
    {
        return *new T(TOwnerKey(*this), std::forward<TArgs>(Args)...);
    }

    std::string Name;
    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index).get(); }
    TComponent* FindComponent(const std::string& AName) const;

    // The two steps the loader takes around a component's stored
    // properties. While Loading(), a component may keep what it is given
    // and apply it all together in Loaded (a scroll bar's range and
    // position, say).
    void BeginLoading(const TLoadKey&) { FLoading = true; }
    virtual void Loaded(const TLoadKey&) { FLoading = false; }

protected:
    bool Loading() const { return FLoading; }
    explicit TComponent(const TOwnerKey& Key);
    // A component nobody owns: the application.
    TComponent() : FOwner(nullptr) {}
    // Frees the owned components now; for owners that must outlive them
    // briefly, such as a form tearing down its window afterwards.
    void DestroyComponents();

private:
    TComponent* FOwner;
    bool FLoading = false;
    std::vector<std::unique_ptr<TComponent>> FComponents;
};
