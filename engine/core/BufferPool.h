#pragma once
// Reusable scratch vectors for walks over the object tree. A walk leases one and gives it back
// cleared; a nested walk (a hook that activates another object) leases the next, so after the
// first frames no walk allocates.

#include <memory>
#include <vector>

namespace engine {

template <class T>
class BufferPool {
public:
    class Lease {
    public:
        Lease(BufferPool& pool, std::unique_ptr<std::vector<T>> v) : pool_(pool), v_(std::move(v)) {}
        ~Lease() {
            v_->clear();
            pool_.free_.push_back(std::move(v_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return *v_; }
        std::vector<T>* operator->() { return v_.get(); }

    private:
        BufferPool& pool_;
        std::unique_ptr<std::vector<T>> v_;
    };

    Lease Take() {
        if (free_.empty()) return Lease(*this, std::make_unique<std::vector<T>>());
        auto v = std::move(free_.back());
        free_.pop_back();
        return Lease(*this, std::move(v));
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> free_;
};

}  // namespace engine
