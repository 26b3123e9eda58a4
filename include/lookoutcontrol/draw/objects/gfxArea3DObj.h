// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXAREA3DOBJ_H
#define LOOKOUTCONTROL_GFXAREA3DOBJ_H

#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/records/gfxAreaPdu.h>

#include <ts/string.h>
#include <ts/vector.h>

#include <vector>

// A flat area in the scene (type 2555): a polygon of world points, in one
// colour, maybe textured and flashing. The object keeps any number of
// vertices, fixed at construction; the record has room for the first 16
// and carries the full count's low eight bits.
class OxGfxArea3DObject : public OxGfxObject {
public:
    OxGfxArea3DObject(unsigned int id, std::vector<OxVector64> vertices, OxGfxColor color,
                      const OxString& textureDirectory, const OxString& textureFilename, int numTextureTiles,
                      bool flashing);
    OxGfxArea3DObject(const OxGfxArea3DObject& other) = default;
    OxGfxArea3DObject& operator=(const OxGfxArea3DObject& other) = default;
    ~OxGfxArea3DObject() override;

    OxLookoutDrawControlPdu* pdu() override;
    void updatePdu() override;

    virtual OxGfxColor color() const;
    virtual OxGfxColor& color();
    virtual void setColor(const OxGfxColor& color);
    virtual bool flashing() const;
    virtual void setFlashing(bool flashing);
    virtual OxString textureDirectory() const;
    virtual void setTextureDirectory(const OxString& directory);
    virtual OxString textureFilename() const;
    virtual void setTextureFilename(const OxString& filename);
    virtual int numTextureTiles() const;
    virtual void setNumTextureTiles(int count);
    // Vertices 0 to the count less one; any other index reads (0, 0, 0)
    // and changes nothing.
    virtual OxVector64 vertex(int index) const;
    virtual void setVertex(int index, const OxVector64& vertex);

    // The steps of updatePdu.
    virtual void setPduPoints();
    virtual void setPduFlashing();
    virtual void setPduColor();
    virtual void setPduTexture();

private:
    bool holds(int index) const;

    OxGfxColor myColor;
    bool myFlashing;
    std::vector<OxVector64> myVertices;
    OxString myTextureFilename;
    OxString myTextureDirectory;
    int myNumTextureTiles;
    OxGfxAreaPdu myRecord;
};

#endif
