// One playing field: its terrain (a height function), how the ground is coloured, its sky,
// where the court lies, and what stands around it. Each scenery becomes one level file with
// its height map, colour map and sky box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/makedata/Colour.h"
#include "tools/makedata/Noise.h"
#include "tools/makedata/Sky.h"
#include "tools/makedata/Vec.h"

namespace Tools::MakeData {

// A model standing on the terrain: file, place, turn about z in degrees, uniform scale.
struct Prop {
    std::string model;
    double x = 0, y = 0, angle = 0, scale = 1;
};

struct PropKind {
    std::string model;
    int count = 0;
    double minScale = 1, maxScale = 1;
    double spacing = 3; // the least distance to any other prop
};

// What the ground painter knows about one point of the field.
struct GroundSample {
    double x = 0, y = 0;
    double height = 0; // metres above the field's base
    Vec3 normal{0, 0, 1};
    double slope = 0;       // 1 - normal.z
    double court = 0;       // 1 on the flattened court, falling to 0 around it
    double nearThrower = 0; // 1 at the spot the horseshoes are thrown from
};

class Scenery {
public:
    Scenery(std::string name, std::uint64_t seed, double heightScale, double cameraX,
            double cameraY, double facing);
    virtual ~Scenery() = default;

    const std::string& name() const { return name_; }
    std::uint64_t seed() const { return seed_; }

    // The field is extent × extent metres centred on its origin, heights 0 to heightScale.
    double extent() const { return 80.0; }
    double heightScale() const { return heightScale_; }
    int heightSamples() const { return 161; }
    int colourMapSize() const { return 512; }

    // The court: the camera rig stands at camera (looking along facing), the target stake
    // throwDistance ahead of it at the centre of the pit.
    double cameraX() const { return cameraX_; }
    double cameraY() const { return cameraY_; }
    double cameraHeight() const { return 3.2; }
    double facing() const { return facing_; } // degrees about z from +y
    double throwDistance() const { return 13.0; }
    Vec3 forward() const;
    Vec3 pitCentre() const;

    // Terrain height in metres, clamped to 0..heightScale, the court flattened.
    double height(double x, double y) const;
    double courtWeight(double x, double y) const;
    GroundSample sample(double x, double y) const;
    // The same from a height and its slopes along x and y known already.
    GroundSample sample(double x, double y, double height, double slopeX, double slopeY) const;

    virtual Colour groundColour(const GroundSample& g) const = 0;
    virtual SkyStyle sky() const = 0;
    virtual std::vector<PropKind> propKinds() const = 0;

    // Level file details.
    virtual Colour dustColour() const = 0; // 0-255 per channel
    virtual bool hasPitColour() const { return false; }
    virtual Colour pitColour() const { return {200, 140, 20}; }
    // Pit outline in the pit's own coordinates, counter-clockwise; empty keeps the default.
    virtual std::vector<std::pair<double, double>> pitBorder() const { return {}; }
    virtual std::string skyExtension() const { return ".bmp"; }
    virtual bool skyUsesLetterSuffixes() const { return false; }
    virtual double skyOffsetPercent() const { return 0; }
    virtual bool listsHorseshoes() const { return false; }

    // Props placed deterministically off the court, away from each other.
    std::vector<Prop> props() const;

protected:
    // Height before the court is flattened, metres.
    virtual double rawHeight(double x, double y) const = 0;
    // Ground relief lit from the sky's sun, 1 on flat ground.
    double relief(const GroundSample& g) const;

    const Noise noise_;
    const Noise detail_;

private:
    double distanceToCourt(double x, double y) const;

    std::string name_;
    std::uint64_t seed_;
    double heightScale_;
    double cameraX_, cameraY_, facing_;
    double courtLevel_ = 0;
    Vec3 sun_{0, 0, 1};

    friend std::vector<std::unique_ptr<Scenery>> makeSceneries();
    // Fixes the court's height once the derived terrain exists.
    void prepare();
};

std::vector<std::unique_ptr<Scenery>> makeSceneries();

} // namespace Tools::MakeData
