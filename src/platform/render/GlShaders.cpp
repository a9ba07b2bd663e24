/*
 * Holds the GLSL sources and turns them into the three linked programs. Build links each vertex
 * and fragment pair through Link, Compile and Check, then looks up the uniform locations and
 * points the samplers at unit 0. It needs a current context, and a second Build needs Release
 * first, because it overwrites the program ids.
 */
#include "platform/render/GlShaders.h"

#include <string>

#include "platform/render/Window.h"

namespace {

// A matrix attribute takes one location per column, so aModel fills 4 to 7 and aNormalMatrix 8 to
// 10, matching the mesh store's instance attributes. uTexST scales the uv by xy, then shifts it by
// zw.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
  vNormal = aNormalMatrix * aNormal;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vColor = aColor;
}
)";

// The cutoff tests alpha before lighting, and neither light nor brightness changes alpha. The
// interpolated normal is renormalized here, but uLightDirection must arrive with unit length. A
// normal of nearly zero length can't be normalized, so it gets full light.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uUseTexture;
uniform int uLit;
uniform float uCutoff;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uBrightness;
out vec4 oColor;
void main() {
  vec4 c = uColor * vColor;
  if (uUseTexture != 0) c *= texture(uTexture, vUV);
  if (c.a < uCutoff) discard;
  if (uLit != 0) {
    float len = length(vNormal);
    float light = len > 1e-5 ? max(dot(vNormal / len, uLightDirection), 0.0) : 1.0;
    c.rgb *= uAmbient + uLightColor * light;
  }
  c.rgb *= uBrightness;
  oColor = c;
}
)";

constexpr const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUV = aUV;
  vColor = aColor;
}
)";

constexpr const char* kBatchFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 c = texture(uTexture, vUV) * vColor;
  if (c.a <= 0.002) discard;
  oColor = c;
}
)";

// Builds one oversized triangle from the vertex number alone, with no vertex attributes. Vertices
// 0, 1 and 2 get uv (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3); the part
// inside the screen has uv 0 to 1.
constexpr const char* kPostVertex = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The grey weights add up to 1, so greys and white keep their brightness. At saturation 0.5 pure
// red has grey 0.299 and becomes about (0.65, 0.15, 0.15). Alpha is always written as 1.
constexpr const char* kPostFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uScene;
uniform float uSaturation;
out vec4 oColor;
void main() {
  vec3 c = texture(uScene, vUV).rgb;
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  oColor = vec4(mix(vec3(grey), c, uSaturation), 1.0);
}
)";

/// Throws with the driver's log when a shader did not compile or a program did not link (and frees it).
void Check(GLuint object, bool program, const char* what) {
  GLint ok = 0;
  if (program) glGetProgramiv(object, GL_LINK_STATUS, &ok);
  else glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
  if (ok) return;
  char text[2048] = {};
  if (program) {
    // The log must be copied out before the delete, which takes it away with the object.
    glGetProgramInfoLog(object, sizeof text, nullptr, text);
    glDeleteProgram(object);
  } else {
    glGetShaderInfoLog(object, sizeof text, nullptr, text);
    glDeleteShader(object);
  }
  throw WindowError(std::string(what) + text);
}

GLuint Compile(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  Check(s, false, "shader does not compile: ");
  return s;
}

GLuint Link(const char* vertex, const char* fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; it goes when the program does. So when Check
  // deletes a program that failed to link, the shaders go too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  Check(p, true, "shaders do not link: ");
  return p;
}

}  // namespace

void GlPrograms::Build() {
  mesh.id = Link(kMeshVertex, kMeshFragment);
  batch.id = Link(kBatchVertex, kBatchFragment);
  post.id = Link(kPostVertex, kPostFragment);
  // A name the linker dropped as unused gives -1, which glUniform calls silently ignore.
  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  mesh.viewProjection = at(mesh.id, "uViewProjection");
  mesh.texST = at(mesh.id, "uTexST");
  mesh.color = at(mesh.id, "uColor");
  mesh.useTexture = at(mesh.id, "uUseTexture");
  mesh.lit = at(mesh.id, "uLit");
  mesh.cutoff = at(mesh.id, "uCutoff");
  mesh.light = at(mesh.id, "uLightDirection");
  mesh.lightColor = at(mesh.id, "uLightColor");
  mesh.ambient = at(mesh.id, "uAmbient");
  mesh.brightness = at(mesh.id, "uBrightness");
  mesh.texture = at(mesh.id, "uTexture");
  batch.viewProjection = at(batch.id, "uViewProjection");
  batch.texture = at(batch.id, "uTexture");
  post.scene = at(post.id, "uScene");
  post.saturation = at(post.id, "uSaturation");

  // Every program samples texture unit 0.
  glUseProgram(mesh.id);
  // glUniform writes to the program in use, hence the glUseProgram before each one. The value
  // stays with the program, so setting it once is enough.
  glUniform1i(mesh.texture, 0);
  glUseProgram(batch.id);
  glUniform1i(batch.texture, 0);
  glUseProgram(post.id);
  glUniform1i(post.scene, 0);
}

void GlPrograms::Release() {
  for (GLuint p : {mesh.id, batch.id, post.id}) {
    if (p) glDeleteProgram(p);
  }
  // Zeroed ids make a repeated Release do nothing.
  mesh.id = batch.id = post.id = 0;
}
