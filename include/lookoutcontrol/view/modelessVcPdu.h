// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_MODELESSVCPDU_H
#define LOOKOUTCONTROL_MODELESSVCPDU_H

#include <lookoutcontrol/view/entityListSlots.h>
#include <lookoutcontrol/view/ignoreFlags.h>

// Changes the viewer's primary and secondary entity and its group without
// changing its view mode (command 10). It has no text form.
class OxModelessVCPdu : public OxEntityListVCPdu</*remove count at*/ 48> {
public:
    static constexpr int RecordLength = 56;  // with empty lists
    static constexpr OxRecordField<OxNetEntityIdentifier> Primary{36, OxIgnoreAttachId};
    static constexpr OxRecordField<OxNetEntityIdentifier> Secondary{42, OxIgnoreTrackId};
    // The remove count at 48, the add count at 52, the slots from 56; the
    // lists are governed by OxIgnoreEntityLists.

    explicit OxModelessVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxModelessVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxEntityListVCPdu(bytes, holder, factory) {}
    ~OxModelessVCPdu() override = default;

    // Share the cache of the list entries' getters.
    const OxEntityIdentifier& primary() const;
    const OxEntityIdentifier& secondary() const;
    void setPrimary(const OxEntityIdentifier& id);
    void setSecondary(const OxEntityIdentifier& id);

    void printData() const override;
};

#endif
