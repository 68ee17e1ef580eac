#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "ui/pagination_widget.h"

namespace game {

// The pager of every paged list, bound to one PaginationWidget. Local mode pages over a list in
// memory; server mode asks its owner for page n (counted from 1) and shows what comes back.
// The pager draws nothing: after each page change it raises OnPaginationPageDisplay and the
// owner renders GetCurrentPageItems().
//
// A pager given a list by pointer uses that list, not a copy: the owner keeps it alive as long
// as the pager. Requests still outstanding when the pager goes away complete without effect.
template <class T>
class Pagination {
public:
    using PageCallback = std::function<engine::Task<std::vector<T>>(int page)>;
    using CountCallback = std::function<engine::Task<int>()>;

    // Local mode: the whole list; server mode: the page received last.
    std::vector<T>* items;
    int itemsPerPage;
    // From 0.
    int currentPage = 0;
    PageCallback asyncPaginationCallback;
    bool useAsyncPagination = false;
    engine::Ref<PaginationWidget> paginationWidget;
    int asyncTotalCount = 0;
    std::function<void()> OnPaginationPageDisplay;

    // `items` null gives a new empty list; a page size below 2 counts as 1. Binds the widget's
    // buttons to this pager (replacing any earlier pager's) and shows the page text; the first
    // page is not announced: owners raise the display themselves.
    Pagination(std::vector<T>* items, int itemsPerPage, PaginationWidget* widget)
        : items(items ? items : &owned_), itemsPerPage(itemsPerPage >= 2 ? itemsPerPage : 1),
          paginationWidget(widget) {
        if (auto* w = paginationWidget.get()) {
            Pagination* self = this;
            std::weak_ptr<int> life = life_;
            w->onNextPage = [self, life] {
                if (life.expired()) return;
                auto page = self->OnNextPage();  // runs on; its failure is logged
            };
            w->onPrevPage = [self, life] {
                if (life.expired()) return;
                auto page = self->OnPrevPage();
            };
        }
        UpdateText();
    }
    // A pager over its own copy of `list`.
    Pagination(std::vector<T> list, int itemsPerPage, PaginationWidget* widget)
        : Pagination(static_cast<std::vector<T>*>(nullptr), itemsPerPage, widget) {
        owned_ = std::move(list);
        UpdateText();
    }
    Pagination(const Pagination&) = delete;
    Pagination& operator=(const Pagination&) = delete;

    int TotalPages() const {
        const int count = useAsyncPagination ? asyncTotalCount : static_cast<int>(items->size());
        return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(itemsPerPage)));
    }
    // The page number shown and sent to the server, from 1.
    int CurrentPage() const { return currentPage + 1; }
    int GetCurrentPage() const { return currentPage; }

    std::vector<T> GetCurrentPageItems() const {
        if (useAsyncPagination) return *items;
        const size_t size = items->size();
        const size_t start = std::min(size, static_cast<size_t>(currentPage) * static_cast<size_t>(itemsPerPage));
        const size_t count = std::min(static_cast<size_t>(itemsPerPage), size - start);
        return std::vector<T>(items->begin() + static_cast<std::ptrdiff_t>(start),
                              items->begin() + static_cast<std::ptrdiff_t>(start + count));
    }

    bool NextPage() {
        if (currentPage < TotalPages() - 1) {
            ++currentPage;
            return true;
        }
        return false;
    }
    bool PreviousPage() {
        if (currentPage > 0) {
            --currentPage;
            return true;
        }
        return false;
    }

    // The widget's next button: moves the page first, then (server mode) fetches it, then
    // announces it and writes the text.
    engine::Task<> OnNextPage() {
        if (!NextPage()) return Done();
        return ShowPage(this, life_);
    }
    engine::Task<> OnPrevPage() {
        if (!PreviousPage()) return Done();
        return ShowPage(this, life_);
    }

    // Server mode: waits for the total, then fetches the current page without waiting for it.
    engine::Task<> UseAsyncPagination(PageCallback callback, CountCallback getTotalCount) {
        return SwitchToServer(this, life_, std::move(callback), std::move(getTotalCount));
    }
    engine::Task<> GetFirstPageWhenAsyncPaginationIsUsed() { return ShowPage(this, life_); }

private:
    static engine::Task<> Done() { co_return; }

    static engine::Task<> ShowPage(Pagination* self, std::weak_ptr<int> life) {
        if (self->useAsyncPagination && self->asyncPaginationCallback) {
            auto page = co_await self->asyncPaginationCallback(self->CurrentPage());
            if (life.expired()) co_return;
            self->owned_ = std::move(page);
            self->items = &self->owned_;
        }
        if (self->OnPaginationPageDisplay) {
            auto display = self->OnPaginationPageDisplay;
            display();
            if (life.expired()) co_return;
        }
        self->UpdateText();
    }

    static engine::Task<> SwitchToServer(Pagination* self, std::weak_ptr<int> life, PageCallback callback,
                                         CountCallback getTotalCount) {
        int total = co_await getTotalCount();
        if (life.expired()) co_return;
        self->asyncTotalCount = total;
        self->useAsyncPagination = true;
        self->asyncPaginationCallback = std::move(callback);
        // Started and not awaited: its own failure is logged by the engine.
        engine::Detach(self->GetFirstPageWhenAsyncPaginationIsUsed());
    }

    void UpdateText() {
        if (auto* w = paginationWidget.get()) w->UpdatePagesText(CurrentPage(), TotalPages());
    }

    std::vector<T> owned_;
    // Outstanding requests and the widget's buttons check it before touching the pager.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
