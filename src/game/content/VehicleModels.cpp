#include "game/content/VehicleModels.h"

#include "game/content/JsonReader.h"
#include "game/core/VehicleContainer.h"
#include "game/player/NimboVehicleControllerArcade.h"

namespace game {

namespace {

using Controller = NimboVehicleControllerArcade;

const std::pair<const char*, float Controller::*> kTuningFields[] = {
    {"maxSpeed", &Controller::maxSpeed},
    {"steeringSpeed", &Controller::steeringSpeed},
    {"steeringMaxSpeedReductionModifier", &Controller::steeringMaxSpeedReductionModifier},
    {"accelerationModifier", &Controller::accelerationModifier},
    {"decelerationModifier", &Controller::decelerationModifier},
    {"driftIncreaseSpeedModifier", &Controller::driftIncreaseSpeedModifier},
    {"driftDecreaseSpeedModifier", &Controller::driftDecreaseSpeedModifier},
    {"maxDriftAngle", &Controller::maxDriftAngle},
    {"maxSideTiltAngle", &Controller::maxSideTiltAngle},
    {"forwardTiltAngleModifier", &Controller::forwardTiltAngleModifier},
    {"driftThresholdAngle", &Controller::driftThresholdAngle},
};
const char* const kCurveFields[] = {"accelerationCurve", "steeringCurve", "driftingCurve"};

engine::Vector2 ReadPoint(const JsonReader& field) {
    const std::vector<JsonReader> items = field.Items();
    if (items.size() != 2) {
        field.Fail("must be a point [x, y]");
        return {};
    }
    return {items[0].Number(), items[1].Number()};
}

float ReadPositive(const JsonReader& field) {
    const float value = field.Number();
    if (value <= 0.0f) field.Fail("must be above 0");
    return value;
}

class ModelReader {
public:
    explicit ModelReader(VehicleModels& out) : out(out) {}

    void Read(const JsonReader& root) {
        if (!root.Object({"curves", "models"})) return;
        for (const JsonReader& entry : root.Field("curves").Items())
            ReadCurve(entry);
        for (const JsonReader& entry : root.Field("models").Items())
            ReadModel(entry);
    }

private:
    void ReadCurve(const JsonReader& entry) {
        if (!entry.Object({"id", "smooth", "keys"})) return;
        const JsonReader id = entry.Field("id");
        if (out.curves.Find(id.Id())) id.Fail("repeats an earlier id");
        std::vector<engine::AnimationCurve::Key> keys;
        const JsonReader keyList = entry.Field("keys");
        for (const JsonReader& key : keyList.Items()) {
            const engine::Vector2 point = ReadPoint(key);
            if (!keys.empty() && point.x <= keys.back().time) key.Fail("must come after the key before it");
            keys.push_back({point.x, point.y});
        }
        if (keys.empty()) keyList.Fail("must hold at least one key");
        const bool smooth = entry.Field("smooth").Bool();
        out.curves.Add(id.String()) = smooth ? engine::AnimationCurve::Smooth(std::move(keys))
                                             : engine::AnimationCurve::Linear(std::move(keys));
    }

    void ReadModel(const JsonReader& entry) {
        if (!entry.Object(
                {"id", "body", "cabin", "trim", "wheels", "pivot", "slots", "exhaust", "skid", "driving"}))
            return;
        const JsonReader id = entry.Field("id");
        if (out.models.Find(id.Id())) id.Fail("repeats an earlier id");
        VehicleModel& model = out.models.Add(id.String());
        ReadBody(entry, model);
        ReadWheels(entry.Field("wheels"), model.wheels);
        model.pivot = ReadPoint(entry.Field("pivot"));
        for (const JsonReader& slot : entry.Field("slots").Items())
            model.slots.push_back(ReadPoint(slot));
        const JsonReader exhaust = entry.Field("exhaust");
        if (exhaust.Object({"position", "rate"})) {
            model.exhaust = ReadPoint(exhaust.Field("position"));
            model.exhaustRate = ReadPositive(exhaust.Field("rate"));
        }
        ReadSkid(entry.Field("skid"), model.skid);
        ReadDriving(entry.Field("driving"), model);
    }

    void ReadBody(const JsonReader& entry, VehicleModel& model) {
        const JsonReader body = entry.Field("body");
        if (body.Object({"size", "color"})) {
            model.bodySize = ReadPoint(body.Field("size"));
            model.bodyColor = body.Field("color").HexColor();
        }
        const JsonReader cabin = entry.Field("cabin");
        if (cabin.Object({"size", "offset", "color"})) {
            model.cabinSize = ReadPoint(cabin.Field("size"));
            model.cabinOffset = cabin.Field("offset").Number();
            model.cabinColor = cabin.Field("color").HexColor();
        }
        model.trimColor = entry.Field("trim").HexColor();
    }

    void ReadWheels(const JsonReader& field, VehicleModel::Wheels& wheels) {
        if (!field.Object({"front", "rear", "track", "size", "radius", "color"})) return;
        wheels.front = field.Field("front").Number();
        wheels.rear = field.Field("rear").Number();
        wheels.track = ReadPositive(field.Field("track"));
        wheels.size = ReadPoint(field.Field("size"));
        wheels.radius = ReadPositive(field.Field("radius"));
        wheels.color = field.Field("color").HexColor();
    }

    void ReadSkid(const JsonReader& field, VehicleModel::Skid& skid) {
        if (!field.Object({"width", "time", "color", "smoke"})) return;
        skid.width = ReadPositive(field.Field("width"));
        skid.time = ReadPositive(field.Field("time"));
        skid.color = field.Field("color").HexColor();
        skid.smoke = field.Field("smoke").HexColor();
    }

    void ReadDriving(const JsonReader& field, VehicleModel& model) {
        if (!field.Object({"maxSpeed", "steeringSpeed", "steeringMaxSpeedReductionModifier",
                           "accelerationModifier", "decelerationModifier", "driftIncreaseSpeedModifier",
                           "driftDecreaseSpeedModifier", "maxDriftAngle", "maxSideTiltAngle",
                           "forwardTiltAngleModifier", "driftThresholdAngle", "accelerationCurve",
                           "steeringCurve", "driftingCurve"}))
            return;
        for (const auto& [name, member] : kTuningFields)
            if (const auto value = field.OptionalField(name))
                model.tuning.emplace_back(member, value->Number());
        const engine::AnimationCurve** curves[] = {&model.accelerationCurve, &model.steeringCurve,
                                                   &model.driftingCurve};
        for (std::size_t i = 0; i < std::size(kCurveFields); ++i) {
            const JsonReader name = field.Field(kCurveFields[i]);
            *curves[i] = out.curves.Find(name.String());
            if (!*curves[i]) name.Fail("names no curve");
        }
    }

    VehicleModels& out;
};

// Each car of the catalogue needs a look with one mount per weapon slot.
void CheckAgainst(const VehicleContainer& vehicles, const VehicleModels& models, const JsonReader& root) {
    const JsonReader list = root.Field("models");
    for (const Vehicle& vehicle : vehicles.Vehicles) {
        const VehicleModel* model = models.models.Find(vehicle.Model);
        if (!model) {
            list.Fail("has no model " + vehicle.Model + " for vehicle " + std::to_string(vehicle.ID));
            return;
        }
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
    if (!errors.Failed()) CheckAgainst(vehicles, *models, root);
    if (errors.Failed()) return {nullptr, errors.First()};
    return {std::move(models), std::nullopt};
}

VehicleModelsLoadResult LoadVehicleModelsFile(const std::filesystem::path& dataFolder,
                                              const VehicleContainer& vehicles) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, VehicleModels::kFile, errors);
    if (!text) return {nullptr, errors.First()};
    return LoadVehicleModels(*text, vehicles);
}

} // namespace game
