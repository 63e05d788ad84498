#pragma once

#include <algorithm>
#include <vector>

namespace Data {

/// Process-wide access to the one live object of type T (the tuning data, the player state).
///
/// Every T registers itself while it lives. `Instance()` finds the first live one, keeps it, and forgets it once it
/// is destroyed, so a test can create its own objects and the app its long-lived ones in the same way.
/// Main thread only.
template <typename T> class SingletonDataObject {
public:
    /// The live T, or nullptr when none exists yet.
    static T* Instance() {
        if (_instance == nullptr && !Live().empty()) {
            instanceBase_ = Live().front();
            _instance = static_cast<T*>(instanceBase_);
        }
        return _instance;
    }

    SingletonDataObject(const SingletonDataObject&) = delete;
    SingletonDataObject& operator=(const SingletonDataObject&) = delete;

protected:
    SingletonDataObject() { Live().push_back(this); }
    ~SingletonDataObject() {
        std::erase(Live(), this);
        if (instanceBase_ == this) {
            _instance = nullptr;
            instanceBase_ = nullptr;
        }
    }

private:
    // Kept as base pointers: the cast to T happens only once the object is whole.
    static std::vector<SingletonDataObject*>& Live() {
        static std::vector<SingletonDataObject*> live;
        return live;
    }

    static inline T* _instance = nullptr;
    // The same object seen as its base, to recognise it while it is destroyed.
    static inline SingletonDataObject* instanceBase_ = nullptr;
};

} // namespace Data
