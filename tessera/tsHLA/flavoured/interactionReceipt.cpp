// SPDX-License-Identifier: MIT
#include "interactionReceipt.h"

#include "connCore.h"

#include <tsHLA/interaction.h>

void OxHlaInteractionReceipt::addCb(const OxHlaFlavour::InteractionClassHandle& cls, OxReceiveInteractionCb callback,
                                    void* user) {
    // A null callback is never registered.
    if (!callback) return;
    OxFlavourLink* link = myCore.anyLink();
    // The class index is resolved once, at registration: with no link or an unknown handle it is
    // -1, and received then calls that registration for every class.
    myCallbacks.add({cls, link ? link->interactionClassIndex(cls) : -1, callback, user});
}

void OxHlaInteractionReceipt::removeCb(const OxHlaFlavour::InteractionClassHandle& cls,
                                       OxReceiveInteractionCb callback, void* user) {
    // Only the first registration matching callback, user and class is removed, so a duplicate
    // added twice needs two removals.
    myCallbacks.removeFirst(
        [&](const Registration& r) { return r.callback == callback && r.user == user && r.cls == cls; });
}

void OxHlaInteractionReceipt::received(const OxHlaFlavour::InteractionClassHandle& cls, const OxHlaValues& values,
                                       const std::string& producer) {
    OxFlavourLink* link = myCore.anyLink();
    int index = link ? link->interactionClassIndex(cls) : -1;
    // An interaction whose class the link cannot map is dropped before any callback sees it.
    if (index < 0) return;
    OxSubscriptionTree* subscriptions = myCore.interactionSubscriptions();
    // Without a subscription tree the interaction is shown as its own class.
    int shown = subscriptions ? subscriptions->shownClass(index) : index;
    const OxFomModel& model = myCore.model();
    OxInteraction interaction;
    interaction.setReceived(myCore.conn(), model.interactionClasses()[shown].qualifiedName, producer);
    // Delivered as a subscribed ancestor: with that class's parameters only.
    std::vector<OxFomModel::Member> members = model.allInteractionMembers(shown);
    for (const auto& value : values) {
        // Shown as its own class, every parameter is kept; shown as an ancestor, only names among
        // the ancestor's members are kept, so parameters A, B, C shown as a class with only A give
        // just A.
        bool known = shown == index;
        for (std::size_t m = 0; m < members.size() && !known; ++m) known = members[m].name == value.first;
        if (known) interaction.setParameter(value.first, value.second);
    }
    OxHlaCallbackHold::Inside inside(myCore.hold());
    myCallbacks.dispatch([&](const Registration& r) {
        // A registration gets the interaction when it covers every class, or when the shown class
        // is its class or a descendant of it.
        if (r.index < 0 || model.interactionIsDescendant(shown, r.index))
            OxHlaGuarded("an interaction callback", [&] { r.callback(&interaction, r.user); });
    });
}
