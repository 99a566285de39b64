/*
 * Reads the car looks from JSON into shared curves and models, then checks them against the
 * vehicle catalogue. The readers report into one error list and mostly carry on after a failure,
 * so half-filled records can exist until the loader drops them. The loader hands back either the
 * finished models or the first error. Curves are read before models because a model keeps pointers
 * to the curves it names, and the catalogue check runs only if reading left no error.
 */
#include "game/content/VehicleModels.h"

#include "game/content/JsonReader.h"
#include "game/core/VehicleContainer.h"
#include "game/player/NimboVehicleControllerArcade.h"

namespace game {

namespace {

using Controller = NimboVehicleControllerArcade;

// The handling a car may be given, each within what still drives: speeds in units or degrees per
// second, modifiers as factors, angles in degrees.
struct TuningField {
    const char* name;
    // A pointer to member lets one loop read differently named controller fields; the pointer is
    // stored with the value and applied when a car is built.
    float Controller::*member;
    float lowest, highest;
};
// The names must also stand in the key list that ReadDriving passes to Object, so a new row means
// a change in both places.
const TuningField kTuningFields[] = {
    {"maxSpeed", &Controller::maxSpeed, 0.0f, 200.0f},
    {"steeringSpeed", &Controller::steeringSpeed, 0.0f, 2000.0f},
    {"steeringMaxSpeedReductionModifier", &Controller::steeringMaxSpeedReductionModifier, 0.0f, 1.0f},
    {"accelerationModifier", &Controller::accelerationModifier, 0.0f, 100.0f},
    {"decelerationModifier", &Controller::decelerationModifier, 0.0f, 100.0f},
    {"driftIncreaseSpeedModifier", &Controller::driftIncreaseSpeedModifier, 0.0f, 100.0f},
    {"driftDecreaseSpeedModifier", &Controller::driftDecreaseSpeedModifier, 0.0f, 100.0f},
    {"maxDriftAngle", &Controller::maxDriftAngle, 0.0f, 90.0f},
    {"maxSideTiltAngle", &Controller::maxSideTiltAngle, 0.0f, 90.0f},
    {"forwardTiltAngleModifier", &Controller::forwardTiltAngleModifier, 0.0f, 10000.0f},
    {"driftThresholdAngle", &Controller::driftThresholdAngle, 0.0f, 90.0f},
};

// Sizes and places on a car, in world units from its centre: a car is a few units long.
constexpr float kLargestOffset = 50.0f;
// Above zero, so a size of 0 is refused, while an offset may be zero or negative.
constexpr float kSmallestSize = 0.01f;
// Matched by index with the curve pointers in ReadDriving, so the order here must stay the same as
// there.
const char* const kCurveFields[] = {"accelerationCurve", "steeringCurve", "driftingCurve"};

// [x, y], each from lowest to highest.
engine::Vector2 ReadPoint(const JsonReader& field, float lowest, float highest) {
    const std::vector<JsonReader> items = field.Items();
    // A wrong count is reported and a default point returned, so callers can go on without
    // checking; the reported error refuses the whole file later.
    if (items.size() != 2) {
        field.Fail("must be a point [x, y]");
        return {};
    }
    return {items[0].Number(lowest, highest), items[1].Number(lowest, highest)};
}

// A place on the car.
engine::Vector2 ReadOffset(const JsonReader& field) {
    return ReadPoint(field, -kLargestOffset, kLargestOffset);
}

// A size on the car.
engine::Vector2 ReadSize(const JsonReader& field) {
    return ReadPoint(field, kSmallestSize, kLargestOffset);
}

// Fills the VehicleModels it is given entry by entry and undoes nothing on failure. It keeps only
// a reference, so the target must outlive the reader.
class ModelReader {
public:
    explicit ModelReader(VehicleModels& out) : out(out) {}

    void Read(const JsonReader& root) {
        if (!root.Object({"curves", "models"})) return;
        // ReadDriving looks names up among the curves already read, so models read first would
        // find none. It also means no curve is added once models hold pointers to them.
        for (const JsonReader& entry : root.Field("curves").Items())
            ReadCurve(entry);
        for (const JsonReader& entry : root.Field("models").Items())
            ReadModel(entry);
    }

private:
    void ReadCurve(const JsonReader& entry) {
        if (!entry.Object({"id", "smooth", "keys"})) return;
        const JsonReader id = entry.Field("id");
        // A repeat is reported but not skipped: the entry is still read, and the error makes the
        // loader discard everything.
        if (out.curves.Find(id.Id())) id.Fail("repeats an earlier id");
        std::vector<engine::AnimationCurve::Key> keys;
        const JsonReader keyList = entry.Field("keys");
        for (const JsonReader& key : keyList.Items()) {
            // Curves map a share of the car's speed or steering (0 to 1, a little beyond) to a factor.
            const engine::Vector2 point = ReadPoint(key, -10.0f, 10.0f);
            // Times must rise strictly: keys at 0, 0.5 and 0.5 fail on the third, as do keys at
            // 0.5 and 0.2.
            if (!keys.empty() && point.x <= keys.back().time) key.Fail("must come after the key before it");
            keys.push_back({point.x, point.y});
        }
        if (keys.empty()) keyList.Fail("must hold at least one key");
        const bool smooth = entry.Field("smooth").Bool();
        out.curves.Add(id.String()) = smooth ? engine::AnimationCurve::Smooth(std::move(keys))
                                             : engine::AnimationCurve::Linear(std::move(keys));
    }

    // Fills the model in place through the reference Add returns; no other model is added while
    // that reference is in use.
    void ReadModel(const JsonReader& entry) {
        if (!entry.Object(
                {"id", "body", "cabin", "trim", "wheels", "pivot", "slots", "exhaust", "skid", "driving"}))
            return;
        const JsonReader id = entry.Field("id");
        if (out.models.Find(id.Id())) id.Fail("repeats an earlier id");
        VehicleModel& model = out.models.Add(id.String());
        ReadBody(entry, model);
        ReadWheels(entry.Field("wheels"), model.wheels);
        model.pivot = ReadOffset(entry.Field("pivot"));
        // The order in the file is the slot index. The number of slots can't be judged here, since
        // the layout belongs to the vehicle; CheckAgainst compares them.
        for (const JsonReader& slot : entry.Field("slots").Items())
            model.slots.push_back(ReadOffset(slot));
        const JsonReader exhaust = entry.Field("exhaust");
        if (exhaust.Object({"position", "rate"})) {
            model.exhaust = ReadOffset(exhaust.Field("position"));
            // Puffs a second.
            model.exhaustRate = exhaust.Field("rate").Number(0.01f, 500.0f);
        }
        ReadSkid(entry.Field("skid"), model.skid);
        ReadDriving(entry.Field("driving"), model);
    }

    // Body and cabin are checked separately, so a malformed one keeps its defaults while the rest
    // is still read. The trim is a bare colour, not an object.
    void ReadBody(const JsonReader& entry, VehicleModel& model) {
        const JsonReader body = entry.Field("body");
        if (body.Object({"size", "color"})) {
            model.bodySize = ReadSize(body.Field("size"));
            model.bodyColor = body.Field("color").HexColor();
        }
        const JsonReader cabin = entry.Field("cabin");
        if (cabin.Object({"size", "offset", "color"})) {
            model.cabinSize = ReadSize(cabin.Field("size"));
            model.cabinOffset = cabin.Field("offset").Number(-kLargestOffset, kLargestOffset);
            model.cabinColor = cabin.Field("color").HexColor();
        }
        model.trimColor = entry.Field("trim").HexColor();
    }

    void ReadWheels(const JsonReader& field, VehicleModel::Wheels& wheels) {
        if (!field.Object({"front", "rear", "track", "size", "radius", "color"})) return;
        // Axle positions may be negative, as the rear one is by default. The track is a half
        // distance mirrored to both sides, so it must be positive: 1.0 puts the wheels at x -1 and
        // 1.
        wheels.front = field.Field("front").Number(-kLargestOffset, kLargestOffset);
        wheels.rear = field.Field("rear").Number(-kLargestOffset, kLargestOffset);
        wheels.track = field.Field("track").Number(kSmallestSize, kLargestOffset);
        wheels.size = ReadSize(field.Field("size"));
        wheels.radius = field.Field("radius").Number(kSmallestSize, kLargestOffset);
        wheels.color = field.Field("color").HexColor();
    }

    void ReadSkid(const JsonReader& field, VehicleModel::Skid& skid) {
        if (!field.Object({"width", "time", "color", "smoke"})) return;
        skid.width = field.Field("width").Number(kSmallestSize, kLargestOffset);
        // Seconds a mark stays on the ground.
        skid.time = field.Field("time").Number(0.01f, 60.0f);
        skid.color = field.Field("color").HexColor();
        skid.smoke = field.Field("smoke").HexColor();
    }

    // The tuning numbers are optional, but the three curves are required.
    void ReadDriving(const JsonReader& field, VehicleModel& model) {
        if (!field.Object({"maxSpeed", "steeringSpeed", "steeringMaxSpeedReductionModifier",
                           "accelerationModifier", "decelerationModifier", "driftIncreaseSpeedModifier",
                           "driftDecreaseSpeedModifier", "maxDriftAngle", "maxSideTiltAngle",
                           "forwardTiltAngleModifier", "driftThresholdAngle", "accelerationCurve",
                           "steeringCurve", "driftingCurve"}))
            return;
        // Only values present in the file are stored. A car without "maxSpeed" keeps the
        // controller's default, while a "maxSpeed" of 0 is stored and overrides it.
        for (const TuningField& tuning : kTuningFields)
            if (const auto value = field.OptionalField(tuning.name))
                model.tuning.emplace_back(tuning.member, value->Number(tuning.lowest, tuning.highest));
        const engine::AnimationCurve** curves[] = {&model.accelerationCurve, &model.steeringCurve,
                                                   &model.driftingCurve};
        for (std::size_t i = 0; i < std::size(kCurveFields); ++i) {
            const JsonReader name = field.Field(kCurveFields[i]);
            *curves[i] = out.curves.Find(name.String());
            // This keeps the three pointers non-null in each accepted model, which Tune relies on
            // when it dereferences them.
            if (!*curves[i]) name.Fail("names no curve");
        }
    }

    VehicleModels& out;
};

// Each car of the catalogue needs a look with one mount per weapon slot.
// A model that is not there is the car's wrong reference, reported in the cars' file.
void CheckAgainst(const VehicleContainer& vehicles, const VehicleModels& models, const JsonReader& root,
                  ContentErrors& errors) {
    const JsonReader list = root.Field("models");
    // Stops at the first mismatch. Cars that share a model are each compared with it, so they need
    // the same number of slots.
    for (std::size_t i = 0; i < vehicles.Vehicles.size(); ++i) {
        const Vehicle& vehicle = vehicles.Vehicles[i];
        const VehicleModel* model = models.models.Find(vehicle.Model);
        if (!model) {
            // The path counts from 0: the third car is reported as "vehicles[2].model".
            errors.Report(ContentError{"vehicles.json", "vehicles[" + std::to_string(i) + "].model",
                                       std::string("names no model of ") + VehicleModels::kFile});
            return;
        }
        // The counts must be equal: 2 or 4 positions for a layout of 3 are both refused.
        // BuildVehicle indexes the positions by layout slot without checking.
        if (model->slots.size() != vehicle.SlotLayout.size()) {
            list.Fail("model " + vehicle.Model + " has " + std::to_string(model->slots.size()) +
                      " slot positions for the " + std::to_string(vehicle.SlotLayout.size()) +
                      " slots of vehicle " + std::to_string(vehicle.ID));
            return;
        }
    }
}

} // namespace

VehicleModelsLoadResult LoadVehicleModels(const std::string& json, const VehicleContainer& vehicles) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, VehicleModels::kFile, errors);
    if (!document) return {nullptr, errors.First()};
    auto models = std::make_unique<VehicleModels>();
    const JsonReader root(*document, VehicleModels::kFile, "", errors);
    ModelReader(*models).Read(root);
    if (!errors.Failed()) CheckAgainst(vehicles, *models, root, errors);
    if (errors.Failed()) return {nullptr, errors.First()};
    // Only the owning pointer moves, not the object, so the models' pointers into the curve
    // catalogue stay valid.
    return {std::move(models), std::nullopt};
}

// An unreadable file returns its own error before any parsing; otherwise the result is that of
// LoadVehicleModels.
VehicleModelsLoadResult LoadVehicleModelsFile(const std::filesystem::path& dataFolder,
                                              const VehicleContainer& vehicles) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, VehicleModels::kFile, errors);
    if (!text) return {nullptr, errors.First()};
    return LoadVehicleModels(*text, vehicles);
}

} // namespace game
