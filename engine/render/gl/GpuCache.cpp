/*
 * Makes GPU copies of meshes, textures and static batches when they are first asked for, and hands
 * the same copies back while their source is unchanged. Entries are keyed by object address, so
 * each lookup also checks that the entry still belongs to the same live object, since a new one
 * can land on an old address. Each lookup stamps the entry with frameNo, and sweep() uses that
 * stamp to free what went unused. Everything here calls GL, so the context must be current.
 */
#include "engine/render/gl/detail/RendererImpl.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

using namespace detail;

namespace detail {

// Records the layout in the bound vertex array and ties it to the bound GL_ARRAY_BUFFER, so both
// must be bound before the call. The locations match the layout numbers in the lit and sprite
// shaders.
void setupVertexLayout() {
    auto attr = [](GLuint loc, int n, size_t off) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(off));
    };
    attr(0, 3, offsetof(Vertex, px));
    attr(1, 3, offsetof(Vertex, nx));
    attr(2, 4, offsetof(Vertex, r));
    attr(3, 2, offsetof(Vertex, u));
}

namespace {

// Sorts the triangles of a long mesh into slabs along its longest side, by where their centres
// fall, keeping their order within each slab: faces drawn over others in one mesh stay so.
void cutIntoSlabs(const Mesh& m, std::vector<uint32_t>& idx, std::vector<GpuMesh::Slab>& slabs) {
    const size_t triangles = idx.size() / 3;
    // Leaving without slabs means the mesh is not cut and its index order stays as it was.
    if (triangles < kSlabTriangles || m.positions.empty()) return;
    Vector3 lo = m.positions[idx[0]], hi = lo;
    // Only vertices that a triangle uses count, so stray ones cannot stretch the box.
    for (uint32_t i : idx)
        lo = min(lo, m.positions[i]), hi = max(hi, m.positions[i]);
    const Vector3 size = hi - lo;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const float along = (&size.x)[axis];
    const int n = std::min(64, int(along / kSlabLength));
    // Past this point the length is above zero, so the division by it below is sound.
    if (n < 2) return;
    std::vector<int> slabOf(triangles);
    std::vector<size_t> starts(size_t(n) + 1, 0);
    for (size_t t = 0; t < triangles; ++t) {
        float c = 0.f;
        for (int k = 0; k < 3; ++k)
            c += (&m.positions[idx[t * 3 + size_t(k)]].x)[axis];
        // A centre 6 units along a side of 10 with 4 slabs gives 2.4, so slab 2. The clamp puts a
        // centre at the very far end, which would give 4, into slab 3.
        const int s = std::clamp(int((c / 3.f - (&lo.x)[axis]) / along * float(n)), 0, n - 1);
        slabOf[t] = s;
        // Counted one place further on, so that the running sum turns counts into first positions:
        // 2, 0 and 3 triangles become 0, 2, 2, 5.
        ++starts[size_t(s) + 1];
    }
    for (int s = 0; s < n; ++s)
        starts[size_t(s) + 1] += starts[size_t(s)];
    std::vector<uint32_t> sorted(idx.size());
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    // The boxes start inside out, low at hi and high at lo, so the first vertex sets them. They
    // hold whole triangles, not just centres, so neighbouring boxes may overlap.
    std::vector<Vector3> slabLo(size_t(n), hi), slabHi(size_t(n), lo);
    for (size_t t = 0; t < triangles; ++t) {
        const size_t s = size_t(slabOf[t]), at = next[s]++;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = idx[t * 3 + k];
            sorted[at * 3 + k] = v;
            slabLo[s] = min(slabLo[s], m.positions[v]);
            slabHi[s] = max(slabHi[s], m.positions[v]);
        }
    }
    idx.swap(sorted);
    // Empty slabs are left out. Starts and counts are in indices, three to a triangle, not in
    // bytes.
    for (size_t s = 0; s < size_t(n); ++s)
        if (starts[s + 1] > starts[s])
            slabs.push_back({Bounds::fromMinMax(slabLo[s], slabHi[s]), GLsizei(starts[s] * 3),
                             GLsizei((starts[s + 1] - starts[s]) * 3)});
}

} // namespace

void upload(GpuMesh& g, const Mesh& m) {
    std::vector<Vertex> v(m.positions.size());
    // Colours and texture coordinates are used only when there is one per vertex; otherwise the
    // whole mesh gets white or zero. Normals are filled in one by one, pointing up where missing.
    bool colors = m.colors.size() == m.positions.size(), uvs = m.uv.size() == m.positions.size();
    for (size_t i = 0; i < v.size(); ++i) {
        Vector3 p = m.positions[i], n = i < m.normals.size() ? m.normals[i] : Vector3::up();
        Color c = colors ? m.colors[i] : Color::white();
        Vector2 t = uvs ? m.uv[i] : Vector2();
        v[i] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, t.x, t.y};
    }
    // The GL names are made once and kept over later uploads, so only the contents of the buffers
    // are replaced.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // The vertex array comes first because it remembers the index buffer bound while it is bound.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Only whole triangles that point at real vertices reach the GPU.
    std::vector<uint32_t> idx;
    idx.reserve(m.indices.size());
    // One or two indices left over at the end are dropped: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        if (m.indices[i] < v.size() && m.indices[i + 1] < v.size() && m.indices[i + 2] < v.size())
            idx.insert(idx.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    g.slabs.clear();
    // Has to run before the index upload, since it reorders idx and the slabs refer to the new
    // order.
    cutIntoSlabs(m, idx, g.slabs);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    setupVertexLayout();
    glBindVertexArray(0);
    g.count = GLsizei(idx.size());
}

} // namespace detail

GLuint GlRenderer::Impl::texture(const TexturePtr& t) {
    // No texture means plain white, which leaves the colour it is multiplied with unchanged.
    if (!t) return whiteTex;
    auto& c = textures[t.get()];
    // A hit returns the name without binding it, so callers must bind the result themselves.
    if (c.id && c.texture.lock() == t) {
        c.lastUsed = frameNo;
        return c.id;
    }
    if (!c.id) glGenTextures(1, &c.id);
    c.texture = t;
    c.lastUsed = frameNo;
    glBindTexture(GL_TEXTURE_2D, c.id);
    // A pixel array shorter than its size claims would make GL read past its end; such a texture
    // becomes one white pixel.
    bool hasPixels =
        t->width > 0 && t->height > 0 && t->rgba.size() >= size_t(t->width) * size_t(t->height) * 4;
    const uint8_t white[4] = {255, 255, 255, 255};
    if (hasPixels)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->rgba.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The minifying filter below needs the full mipmap chain, or the texture would count as
    // incomplete and sample black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return c.id;
}

const GpuMesh* GlRenderer::Impl::mesh(const MeshPtr& m) {
    if (!m || m->indices.empty()) return nullptr;
    auto& c = meshes[m.get()];
    c.lastUsed = frameNo;
    // Uploads again when the mesh's version moved on or the address now belongs to another mesh.
    if (!c.gpu.vao || c.version != m->version() || c.mesh.lock() != m) {
        upload(c.gpu, *m);
        c.version = m->version();
        c.mesh = m;
    }
    // The count can be 0 even with indices present, when upload() threw out every triangle.
    return c.gpu.count ? &c.gpu : nullptr;
}

void GlRenderer::Impl::sweep() {
    // Every few seconds drop GPU copies nothing drew for a while.
    if (frameNo % 300 != 0) return;
    // A copy last used in frame 10 survives the sweep at 600 (590 frames old) and goes at 900.
    for (auto it = meshes.begin(); it != meshes.end();)
        if (it->second.mesh.expired() || frameNo - it->second.lastUsed > 600) {
            it->second.gpu.release();
            it = meshes.erase(it);
        } else {
            ++it;
        }
    for (auto it = textures.begin(); it != textures.end();)
        if (it->second.texture.expired() || frameNo - it->second.lastUsed > 600) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    for (auto it = batches.begin(); it != batches.end();)
        if (!it->second.owner || frameNo - it->second.lastUsed > 600) {
            for (auto& p : it->second.parts)
                p.gpu.release();
            it = batches.erase(it);
        } else {
            ++it;
        }
    for (auto it = prelitCopies.begin(); it != prelitCopies.end();)
        if (it->second.mesh.expired() || frameNo - it->second.lastUsed > 600) {
            it->second.release();
            it = prelitCopies.erase(it);
        } else {
            ++it;
        }
}

GlRenderer::Impl::Batch& GlRenderer::Impl::batchFor(StaticBatch& sb) {
    auto& b = batches[&sb];
    b.lastUsed = frameNo;
    const Transform& root = sb.transform();
    auto renderers = sb.gameObject().getComponentsInChildren<MeshRenderer>();
    // What the merge depends on: which renderers, their meshes and materials, and where they sit
    // under the root (a child's version minus the root's counts only the moves below the root).
    size_t sig = renderers.size() * 1469598103u;
    auto mix = [&](size_t v) { sig = (sig ^ v) * 1099511628211ull; };
    for (auto* r : renderers) {
        // A disabled renderer adds nothing to the signature, so switching one on or off causes a
        // new merge.
        if (!r->enabled()) continue;
        mix(size_t(r));
        auto m = r->mesh();
        mix(size_t(m.get()));
        mix(m ? m->version() : 0);
        for (auto& mat : r->sharedMaterials)
            mix(size_t(mat.get()));
        mix(size_t(r->transform().version() - root.version()));
    }
    // A batch that ended up with no parts never counts as up to date and is gathered again on each
    // call.
    if (b.owner.get() == &sb && b.signature == sig && !b.parts.empty()) return b;
    for (auto& p : b.parts)
        p.gpu.release();
    b.parts.clear();
    b.owner = Ref<StaticBatch>(&sb);
    b.signature = sig;
    std::vector<std::pair<MaterialPtr, Mesh>> groups;
    Quaternion inv = root.rotation().inverse();
    Vector3 rootScale = root.lossyScale();
    for (auto* r : renderers) {
        if (!r->enabled()) continue;
        auto m = r->mesh();
        if (!m) continue;
        MaterialPtr mat = r->sharedMaterial();
        // One group per material, in the order first met; renderers without a material share a
        // group of their own.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == mat; });
        if (it == groups.end()) {
            groups.emplace_back(mat, Mesh());
            it = groups.end() - 1;
        }
        const Transform& t = r->transform();
        Vector3 s = t.lossyScale();
        // Scale relative to the root: 3 under a root of 2 gives 1.5. On an axis where the root's
        // scale is 0 the child's own is used, to avoid dividing by zero.
        Vector3 rel(rootScale.x ? s.x / rootScale.x : s.x, rootScale.y ? s.y / rootScale.y : s.y,
                    rootScale.z ? s.z / rootScale.z : s.z);
        // Works on a copy, as the mesh may be shared. White fills in for missing colours so that
        // the merged mesh keeps one per vertex, which upload() asks for.
        Mesh part = *m;
        if (part.colors.size() != part.positions.size())
            part.colors.assign(part.positions.size(), Color::white());
        it->second.append(part, root.inverseTransformPoint(t.position()), inv * t.rotation(), rel);
    }
    for (auto& [mat, merged] : groups) {
        BatchPart p;
        p.material = mat;
        upload(p.gpu, merged);
        // The merged vertices are in the root's space, and so is this box.
        p.local = merged.bounds();
        p.triangles = int(merged.triangleCount());
        b.parts.push_back(std::move(p));
    }
    return b;
}

} // namespace engine::gl
