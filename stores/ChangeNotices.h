#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// What changed in a store (or in the reminder scheduler's list), as its listeners are told.
// Records added or changed are told after the fact, so the listener reads them as they are now;
// records about to be removed are told before they are freed, so that whoever holds a
// reference lets go of it; Replaced follows a new set of records (read from the file, taken over
// from the loader, or none after a clear), before which every old record was told as removed.
template <class T>
struct Change {
  enum class Kind { Added, Changed, Removed, Replaced };

  Kind kind = Kind::Replaced;
  // The records added, changed or removed, in store order; for Removed with `all`, every record
  // is about to go (the span is empty). Empty for Replaced.
  std::span<T* const> records;
  bool all = false;

  // Whether the notice is about `record`: it was named, or every record goes.
  bool names(const T* record) const {
    return all || std::find(records.begin(), records.end(), record) != records.end();
  }
  bool removes(const T* record) const { return kind == Kind::Removed && names(record); }
};

// Those who want to hear of the changes of one store. Listening lasts as long as the
// subscription that listen() hands back, so a page or a helper that is gone is never called: it
// holds the subscription as a member. Listening is open to whoever may read the store.
template <class T>
class ChangeListeners {
 public:
  using Notice = Change<T>;
  using Listener = std::function<void(const Notice& change)>;

  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : m_owner(std::exchange(other.m_owner, nullptr)), m_token(other.m_token) {}
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        end();
        m_owner = std::exchange(other.m_owner, nullptr);
        m_token = other.m_token;
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { end(); }

   private:
    friend class ChangeListeners;
    Subscription(const ChangeListeners* owner, int token) : m_owner(owner), m_token(token) {}
    void end() {
      if (m_owner) m_owner->forget(m_token);
      m_owner = nullptr;
    }

    const ChangeListeners* m_owner = nullptr;
    int m_token = 0;
  };

  ChangeListeners() = default;
  // Subscriptions point at their list, so it stays where it is.
  ChangeListeners(const ChangeListeners&) = delete;
  ChangeListeners& operator=(const ChangeListeners&) = delete;

  [[nodiscard]] Subscription listen(Listener listener) const {
    m_listeners.push_back({++m_last_token, std::move(listener)});
    return Subscription(this, m_last_token);
  }

  // Every listener in the order they came, each once: one that subscribes another while it is
  // told does not have the newcomer told this notice, and one that ends a subscription not yet
  // told spares that listener.
  void tell(const Notice& change) const {
    const int last = m_last_token;
    int told = 0;  // every token up to this one has been told
    for (;;) {
      auto next = std::upper_bound(m_listeners.begin(), m_listeners.end(), told,
                                   [](int token, const Entry& e) { return token < e.token; });
      if (next == m_listeners.end() || next->token > last) return;
      told = next->token;
      // A copy: the listener may end its own subscription, which drops its entry.
      const Listener listener = next->listener;
      listener(change);
    }
  }
  void tell(typename Notice::Kind kind, std::span<T* const> records) const {
    tell(Notice{kind, records, false});
  }
  void tell_one(typename Notice::Kind kind, T* record) const {
    T* const one[] = {record};
    tell(Notice{kind, one, false});
  }
  void tell_all_removed() const { tell(Notice{Notice::Kind::Removed, {}, true}); }
  void tell_replaced() const { tell(Notice{Notice::Kind::Replaced, {}, false}); }

  bool empty() const { return m_listeners.empty(); }

 private:
  struct Entry {
    int token;
    Listener listener;
  };

  void forget(int token) const {
    std::erase_if(m_listeners, [token](const Entry& e) { return e.token == token; });
  }

  // Kept in the order of their tokens, so that a listener is found again by its token.
  mutable std::vector<Entry> m_listeners;
  mutable int m_last_token = 0;
};
