#pragma once
// Lets a scene hook outlive the component that added it: the hook keeps a
// weak reference and does nothing once the component is gone. A copied
// component (a clone) gets a token of its own.
#include <memory>

namespace tw {

class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<char> Watch() const { return alive_; }

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace tw
