#pragma once
// Components that the object pool prepares on every issue and resets on every return. A
// pooled component derives from both engine::Component and IInitable.

namespace game {

class IInitable {
public:
    virtual ~IInitable() = default;
    // Called every time the component's object is issued from the pool.
    virtual void Init() = 0;
    // Called every time the object is returned.
    virtual void DeInit() = 0;
};

}  // namespace game
